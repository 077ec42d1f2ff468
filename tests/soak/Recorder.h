#pragma once
#include <ostream>
#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace vintrel::soak {

// Writes what the bot does as a script of the headless driver, so that vintrel-sim can replay a
// run; runs of empty frames become one `frame N` line.
class ScriptRecorder {
 public:
  explicit ScriptRecorder(std::ostream& out) : out_(out) {}
  ~ScriptRecorder() { Flush(); }

  void Line(std::string_view line);
  void Frame(const InputFrame& input);
  void Flush();

 private:
  std::ostream& out_;
  long idleFrames_ = 0;
};

}  // namespace vintrel::soak
