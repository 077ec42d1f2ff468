#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace vintrel {

class SettingsStore;

// Writes a played game as a vintrel-sim script: the seed, the scene the game opened in, and per
// frame the released keys, the touches and the buttons pressed before it. Replaying the script
// reaches the same state on every build.
class GameRecorder {
 public:
  // `origin` names the front end in the script's first line; `settings` are what the game reads
  // at launch (the driver starts with none), written as `set` lines.
  GameRecorder(std::uint64_t seed, std::string_view firstScene, std::string_view origin = "recorded game",
               const SettingsStore* settings = nullptr);
  // A scene the front end loads itself, between two frames.
  void LoadScene(std::string_view name);
  // A button press between two frames.
  void Press(std::string_view operation);
  // The input of one frame, recorded as the frame runs.
  void Frame(const InputFrame& input);
  // The script so far; complete at any moment.
  std::string Text() const;

 private:
  std::string text_;
  long idleFrames_ = 0;  // frames without input, written as one `frame N`
  void FlushIdle(std::string& out) const;
  // A command that happens between two frames.
  void Between(std::string_view command, std::string_view argument);
};

}  // namespace vintrel
