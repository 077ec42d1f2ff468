#pragma once
#include <emscripten/html5.h>

#include <functional>

#include "platform/loop/FrameDriver.h"
#include "platform/web/drawing/Declared.h"

namespace vintrel {

class CanvasRenderer;
class InputPath;
class Engine;
class Notice;
class WebInput;

// The page's frame loop on requestAnimationFrame around the shared FrameDriver: each animation
// frame runs the logic frames it gives, so the game looks the same at 60 and at 120 Hz, and paints
// the canvas only when the picture changed. A frame that left the page as it was (nothing changed,
// or what moves is on the compositor's tracks) is followed by logic frames on a timer instead, one
// a tick, which cost the browser no frame of its own, until one changes the page again. While nothing
// moves the loop asks for no frames at all; the next input event, resize or notice starts it.
class WebLoop {
 public:
  WebLoop(Engine& engine, CanvasRenderer& canvas, WebInput& input, Notice& notice);
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  // Watches the window's size and draws the first frame.
  void Start();
  // Makes sure a frame comes; cheap when one is already on its way.
  void RequestFrame();
  // Input came. A touch going down (or the focus moving) is seen in the next logic frame, on a
  // tick; a release or a key, which the player waits to see answered, asks for an animation frame.
  void InputCame();
  // The window changed size: the canvas is measured and painted again.
  void Resized();
  bool running() const { return pace_ != Pace::Resting; }
  FrameDriver& driver() { return driver_; }
  // Held, the loop draws no frame until let go (tests look at one frame at leisure).
  void Hold(bool held);
  // Paints the frame on screen again, whole on the canvas with no layers.
  void PaintWhole();
  // Called after every frame that drew something (not one that only moved layers).
  void SetPainted(std::function<void()> painted) { painted_ = std::move(painted); }

 private:
  static EM_BOOL OnAnimationFrame(double milliseconds, void* self);
  static void OnTick(void* self);
  enum class Pace { Resting, Frames, Ticks };
  static constexpr int kTickStride = FramePacer::kMaxFramesPerDraw;
  // Runs a frame at `milliseconds` and sets the pace for the next one.
  void Frame(double milliseconds);
  void SetPace(Pace pace);

  Engine& engine_;
  CanvasRenderer& canvas_;
  const WebInput& web_;
  InputPath& input_;
  FrameDriver driver_;
  Declarations declared_;
  std::function<void()> painted_;
  Pace pace_ = Pace::Resting;
  long tick_ = 0;    // the timer of the next tick
  double last_ = 0;  // the last frame's time: animation frames' and timers' times mix
  bool held_ = false;
  bool resized_ = true;  // the canvas must be measured again
};

}  // namespace vintrel
