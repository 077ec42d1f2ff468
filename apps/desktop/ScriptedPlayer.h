#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/loop/FrameDriver.h"

namespace vintrel {

class Engine;
class InputPath;

// A player at the window, for a picture: presses, arrow releases and touches handed to the
// window's own input path (as InputRouter hands it SDL's events), and logic frames run by the
// shared frame driver, as a hidden window runs them.
class ScriptedPlayer {
 public:
  static constexpr int kMostStillFrames = 1200;

  ScriptedPlayer(Engine& engine, InputPath& path);

  // The active button bound to `operation` is pressed in the next frame, as Enter on its focus
  // would press it; false when the scene has no such button.
  bool Press(std::string_view operation);
  void Release(Key key);
  void Frames(long count);
  // Frames until no input waits and nothing is pending in the game: at least `least`, at most
  // kMostStillFrames.
  void RunUntilStill(int least);
  // Frames until no input waits (a press, a key, a touch's end), at most kMostStillFrames.
  void HandleWaitingInput();

  // A script of what a player does, one `vintrel-sim` line a time: `key`, `touch`, `press`,
  // `frame` and `wait`. False with `error` set ("line N: ...") at the first other or bad line.
  bool Run(std::istream& script, std::string& error);
  bool Line(std::string_view line, std::string& error);

 private:
  Engine& engine_;
  InputPath& path_;
  FrameDriver frames_;
};

}  // namespace vintrel
