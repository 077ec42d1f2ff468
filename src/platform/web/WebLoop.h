#pragma once
#include <emscripten/html5.h>

#include "platform/engine/FrameClock.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"

namespace vintrel {

class CanvasRenderer;
class Engine;
class Notice;
class WebInput;

// The page's frame loop on requestAnimationFrame. Each drawn frame runs as many fixed 1/60 s logic
// frames as real time asks (FramePacer), so the game looks the same at 60 and at 120 Hz. While
// nothing is pending (no routine or delayed work, no finger down, no key waiting, no notice) the
// loop asks for no frames at all; the next input event, resize or notice starts it again.
class WebLoop {
 public:
  WebLoop(Engine& engine, CanvasRenderer& canvas, WebInput& input, Notice& notice);
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  // Installs the resize handler and draws the first frame.
  void Start();
  // Makes sure a frame comes; cheap when one is already on its way.
  void RequestFrame();
  bool running() const { return running_; }

 private:
  static EM_BOOL OnAnimationFrame(double milliseconds, void* self);
  static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
  bool Frame(double milliseconds);
  void Draw();

  Engine& engine_;
  CanvasRenderer& canvas_;
  WebInput& input_;
  Notice& notice_;
  FramePacer pacer_;
  InputFrame frame_;
  DrawList list_;
  double lastMilliseconds_ = 0;
  bool running_ = false;
  bool resumed_ = true;  // the first frame after a pause runs one logic frame at once
  bool dirty_ = true;    // the canvas must be drawn even if no logic frame runs
};

}  // namespace vintrel
