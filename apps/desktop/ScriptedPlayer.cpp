/*
 * Plays a user's part, driven from code or from script lines. Input is handed to the InputPath and
 * frames are run separately through FrameDriver, so a caller follows input with Frames,
 * RunUntilStill or HandleWaitingInput to see its effect. Run feeds a script to Line one line at a
 * time, and Line goes through the same Press, Release and Frames that code calls.
 */
#include "ScriptedPlayer.h"

#include <cmath>
#include <istream>
#include <vector>

#include "inspect/ScriptWords.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameClock.h"
#include "platform/input/InputPath.h"
#include "platform/render/DrawList.h"

namespace vintrel {

ScriptedPlayer::ScriptedPlayer(Engine& engine, InputPath& path)
    : engine_(engine), path_(path), frames_(engine, path) {}

bool ScriptedPlayer::Press(std::string_view operation) {
  const Scene* scene = engine_.scene();
  const Button* button = scene != nullptr ? FindButton(*scene, operation) : nullptr;
  if (button == nullptr || button->gameObject() == nullptr) return false;
  path_.PressSoon(button->gameObject()->id());
  return true;
}

void ScriptedPlayer::Release(Key key) {
  // The cast below carries the number across, so the arrows must have equal values in both enums.
  static_assert(static_cast<int>(InputKey::Down) == static_cast<int>(Key::Down), "the arrows come first");
  // No clock here: the next frame takes it, with the others given before it.
  path_.KeyUp(static_cast<InputKey>(key), 0);
}

void ScriptedPlayer::Frames(long count) {
  frames_.RunFrames(count);
}

void ScriptedPlayer::RunUntilStill(int least) {
  // Runs least frames even when idle, then goes on only while busy: with least at 90, an idle game
  // stops at 90 and one that never settles stops at 1200.
  for (int i = 0; i < least || (!frames_.Idle() && i < kMostStillFrames); ++i) frames_.RunFrames(1);
}

// Waits for input alone, so animations may still be running on return.
void ScriptedPlayer::HandleWaitingInput() {
  for (int i = 0; path_.Busy() && i < kMostStillFrames; ++i) frames_.RunFrames(1);
}

bool ScriptedPlayer::Run(std::istream& script, std::string& error) {
  std::string line;
  // Blank lines are counted too, so the number matches the file. Lines before a bad one have
  // already been played.
  for (int number = 1; std::getline(script, line); ++number) {
    if (!Line(line, error)) {
      error = "line " + std::to_string(number) + ": " + error;
      return false;
    }
  }
  return true;
}

bool ScriptedPlayer::Line(std::string_view line, std::string& error) {
  const std::vector<std::string_view> w = ScriptWords(line);
  if (w.empty()) return true;
  const std::string word(w[0]);
  const std::size_t args = w.size() - 1;
  auto fail = [&](const char* what) {
    error = ShownWord(word) + ": " + what;
    return false;
  };
  if (word == "key") {
    Key key{};
    if (args != 1 || !ParseKey(w[1], key)) return fail("wants one of left, right, up, down");
    Release(key);
  } else if (word == "touch") {
    int finger = 0;
    TouchPhase phase{};
    float x = 0, y = 0;
    if (args != 4 || !ScriptNumber(w[1], finger) || !ParsePhase(w[2], phase) || !ScriptNumber(w[3], x) ||
        !ScriptNumber(w[4], y))
      return fail("wants ID PHASE X Y");
    // The touch list the game sees comes from the path's own tracking of the pointer.
    const Vec2 at{x, y};
    switch (phase) {
      case TouchPhase::Began:
        path_.Down(finger, at);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        path_.Move(finger, at);
        break;
      case TouchPhase::Ended:
        path_.Up(finger, at);
        break;
      case TouchPhase::Cancelled:
        path_.Cancel(finger);
        break;
    }
  } else if (word == "press") {
    if (args != 1) return fail("wants an OPERATION");
    if (!Press(w[1])) return fail("the scene has no active button for this operation");
  } else if (word == "frame") {
    long n = 1;
    // Plain "frame" runs one; "frame 0" is valid and runs none.
    if (args > 1 || (args == 1 && !(ScriptNumber(w[1], n) && n >= 0 && n <= 100000000)))
      return fail("N must be a count of frames");
    Frames(n);
  } else if (word == "wait") {
    double seconds = 0;
    if (args != 1 || !ScriptNumber(w[1], seconds) || seconds < 0 || seconds > 1e6)
      return fail("SECONDS must be >= 0");
    // Rounds up to whole frames: at 60 a second, 0.41 s is 24.6 and runs 25. Taking off 1e-9 first
    // keeps a product that rounding left a hair above 24 from costing an extra frame.
    Frames(static_cast<long>(std::ceil(seconds * kFramesPerSecond - 1e-9)));
  } else {
    return fail("not something a player does: a picture's script holds key, touch, press, frame and wait");
  }
  return true;
}

}  // namespace vintrel
