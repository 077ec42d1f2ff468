#pragma once
#include <cstdlib>
#include <string>

#include "../unit/services_test_folder.h"
#include "platform/services/FileIo.h"

namespace vintrel::testing {

// The real vintrel-sim binary's output for `script` (run in `folder`), or the reason it has none.
inline std::string RunSim(const TestFolder& folder, const std::string& script, std::string& error) {
  const auto in = folder / "replay.sim", out = folder / "replay.out", err = folder / "replay.err";
  if (ReplaceFileContents(in, script)) return error = "cannot write the script", "";
  const std::string command = std::string("'") + VINTREL_SIM + "' '" + in.string() + "' > '" + out.string() +
                              "' 2> '" + err.string() + "'";
  if (const int status = std::system(command.c_str()); status != 0) {
    error = "vintrel-sim exited with " + std::to_string(status) + ": " + ReadText(err);
    return "";
  }
  return ReadText(out);
}

}  // namespace vintrel::testing
