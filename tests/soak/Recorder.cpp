/*
 * Turns input frames into script lines; idle frames are only counted, and the count is written
 * before any other line, so the script keeps the order of events.
 */
#include "Recorder.h"

#include "platform/engine/Numbers.h"

namespace vintrel::soak {

void ScriptRecorder::Flush() {
  // Three idle frames give `frame 3`; none pending writes nothing.
  if (idleFrames_ == 1) out_ << "frame\n";
  if (idleFrames_ > 1) out_ << "frame " << idleFrames_ << '\n';
  idleFrames_ = 0;
}

void ScriptRecorder::Line(std::string_view line) {
  Flush();
  out_ << line << '\n';
}

void ScriptRecorder::Frame(const InputFrame& input) {
  if (input.empty()) {
    ++idleFrames_;
    return;
  }
  Flush();
  for (const Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
    if (input.GetKeyUp(k)) out_ << "key " << KeyName(k) << '\n';
  }
  // The bot touches whole pixels only, so the text reads back exactly.
  for (const Touch& t : input.touches()) {
    out_ << "touch " << t.fingerId << ' ' << PhaseName(t.phase) << ' ' << RoundToInt(t.position.x) << ' '
         << RoundToInt(t.position.y) << '\n';
  }
  // Closes the frame after its keys and touches.
  out_ << "frame\n";
}

}  // namespace vintrel::soak
