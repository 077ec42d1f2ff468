#include "platform/web/WebLoop.h"

#include "platform/engine/Engine.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/Notice.h"
#include "platform/web/WebInput.h"

namespace vintrel {

WebLoop::WebLoop(Engine& engine, CanvasRenderer& canvas, WebInput& input, Notice& notice)
    : engine_(engine), canvas_(canvas), input_(input), notice_(notice) {}

void WebLoop::Start() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebLoop::OnResize);
  RequestFrame();
}

void WebLoop::RequestFrame() {
  if (running_) return;
  running_ = true;
  resumed_ = true;
  emscripten_request_animation_frame_loop(&WebLoop::OnAnimationFrame, this);
}

EM_BOOL WebLoop::OnAnimationFrame(double milliseconds, void* self) {
  return static_cast<WebLoop*>(self)->Frame(milliseconds) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebLoop::OnResize(int, const EmscriptenUiEvent*, void* self) {
  auto& loop = *static_cast<WebLoop*>(self);
  loop.dirty_ = true;
  loop.RequestFrame();
  return EM_FALSE;
}

bool WebLoop::Frame(double milliseconds) {
  if (canvas_.Fit()) dirty_ = true;
  int frames = 0;
  if (resumed_) {
    // Time spent idle is no game time: the input that woke the loop is handled now. The clock
    // then starts half a frame in, so that on a 60 Hz screen the jitter of the frame times never
    // falls on a frame boundary (which would run 0 logic frames in one draw and 2 in the next).
    resumed_ = false;
    pacer_.Reset();
    pacer_.Advance(kFrameSeconds / 2.0);
    frames = 1;
  } else {
    frames = pacer_.Advance((milliseconds - lastMilliseconds_) / 1000.0);
  }
  lastMilliseconds_ = milliseconds;

  for (int i = 0; i < frames; ++i) {
    frame_.Clear();
    input_.Fill(frame_);
    engine_.TickLogic(frame_);
    notice_.Advance();
    if (i + 1 == frames) Draw();
    engine_.FinishFrame();
  }
  if (frames == 0 && dirty_) Draw();

  running_ = engine_.HasPendingWork() || input_.Busy() || notice_.showing();
  return running_;
}

void WebLoop::Draw() {
  dirty_ = false;
  const float w = static_cast<float>(canvas_.width());
  const float h = static_cast<float>(canvas_.height());
  if (const Scene* scene = engine_.scene()) {
    BuildDrawList(*scene, w, h, list_, DrawOptions{canvas_.pointScale(), 0});
  } else {
    list_.Clear();
  }
  notice_.AppendTo(list_, w, h);
  canvas_.Draw(list_);
}

}  // namespace vintrel
