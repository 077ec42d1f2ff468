/*
 * Builds the script as text while the game runs. Frames without input are only counted, and the
 * count is written before the next command or input frame, so lines keep the order in which things
 * happened. Text adds the pending count to a copy and leaves the recording as it was.
 */
#include "inspect/GameRecorder.h"

#include "platform/engine/Json.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

namespace {
void AppendNumber(std::string& out, float v) {
  AppendJsonNumber(out, v);
}
}  // namespace

GameRecorder::GameRecorder(std::uint64_t seed, std::string_view firstScene, std::string_view origin,
                           const SettingsStore* settings) {
  text_ = "# " + std::string(origin) + "\nseed " + std::to_string(seed) + "\n";
  if (settings != nullptr) {
    // The settings go before the scene line, so a replay has them in place when the scene opens.
    for (const auto& [key, value] : settings->Entries())
      text_ += "set " + key + " " + std::to_string(value) + "\n";
  }
  text_ += "scene " + std::string(firstScene) + "\n";
}

void GameRecorder::LoadScene(std::string_view name) {
  Between("scene ", name);
}

void GameRecorder::FlushIdle(std::string& out) const {
  // One idle frame gives "frame", three give "frame 3" and none gives nothing.
  if (idleFrames_ == 1) out += "frame\n";
  if (idleFrames_ > 1) out += "frame " + std::to_string(idleFrames_) + "\n";
}

void GameRecorder::Press(std::string_view operation) {
  Between("press ", operation);
}

void GameRecorder::Between(std::string_view command, std::string_view argument) {
  FlushIdle(text_);
  idleFrames_ = 0;
  text_ += command;
  text_ += argument;
  text_ += '\n';
}

void GameRecorder::Frame(const InputFrame& input) {
  if (input.empty()) {
    ++idleFrames_;
    return;
  }
  FlushIdle(text_);
  idleFrames_ = 0;
  for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
    if (input.GetKeyUp(k)) {
      text_ += "key ";
      text_ += KeyName(k);
      text_ += '\n';
    }
  }
  for (const Touch& t : input.touches()) {
    text_ += "touch " + std::to_string(t.fingerId) + " ";
    text_ += PhaseName(t.phase);
    text_ += ' ';
    AppendNumber(text_, t.position.x);
    text_ += ' ';
    AppendNumber(text_, t.position.y);
    text_ += '\n';
  }
  // Ends the frame whose keys and touches stand above it; input lines belong to the frame line
  // that follows.
  text_ += "frame\n";
}

std::string GameRecorder::Text() const {
  std::string out = text_;
  FlushIdle(out);
  return out;
}

}  // namespace vintrel
