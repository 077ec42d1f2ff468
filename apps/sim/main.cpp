/*
 * Reads the command line, then runs one script through a SimDriver, from a file or from standard
 * input. Bad arguments and a file that does not open end with status 2, the status Run also gives
 * for a bad script line.
 */
#include <charconv>
#include <fstream>
#include <iostream>
#include <string_view>

#include "SimDriver.h"
#include "inspect/ScriptWords.h"

namespace {

constexpr const char* kUsage =
    "usage: vintrel-sim [--settings FILE] [--max-frames N] [SCRIPT]   (reads standard input without "
    "SCRIPT)\n";

// The number must fill the whole text: "10x" leaves a rest and fails, "-5" parses but is refused
// as negative, and a value too big for long is an error.
bool Count(std::string_view text, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  vintrel::SimOptions options;
  const char* script = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cerr << kUsage;
      return 0;
    }
    const bool valued = arg == "--settings" || arg == "--max-frames";
    // Checked before either option steps to its value, so argv[++i] below stays within the
    // arguments.
    if (valued && i + 1 == argc) {
      std::cerr << "vintrel-sim: " << arg << " needs a value\n" << kUsage;
      return 2;
    }
    if (arg == "--settings") {
      options.settingsFile = argv[++i];
    } else if (arg == "--max-frames") {
      if (!Count(argv[++i], options.maxFrames)) {
        std::cerr << "vintrel-sim: --max-frames needs a count of frames, not " << vintrel::ShownWord(argv[i])
                  << '\n';
        return 2;
      }
    } else if (script == nullptr && !(arg.starts_with("--") && arg.size() > 2)) {
      // Also reached by a single-dash word such as "-x", which is taken as a file name.
      script = argv[i];
    } else {
      std::cerr << "vintrel-sim: unexpected " << vintrel::ShownWord(arg) << '\n' << kUsage;
      return 2;
    }
  }
  vintrel::SimDriver driver(std::cout, std::cerr, options);
  if (script != nullptr) {
    std::ifstream file(script);
    if (!file) {
      std::cerr << "vintrel-sim: cannot open " << vintrel::ShownWord(script) << '\n';
      return 2;
    }
    return driver.Run(file);
  }
  return driver.Run(std::cin);
}
