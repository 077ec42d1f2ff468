#include "platform/web/WebLoop.h"

#include "platform/web/CanvasRenderer.h"
#include "platform/web/Notice.h"
#include "platform/web/WebInput.h"

namespace vintrel {

WebLoop::WebLoop(Engine& engine, CanvasRenderer& canvas, WebInput& input, Notice& notice)
    : canvas_(canvas), web_(input), input_(input.path()), driver_(engine, input.path()) {
  driver_.SetOverlay(&notice);
}

void WebLoop::Start() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebLoop::OnResize);
  RequestFrame();
}

void WebLoop::RequestFrame() {
  if (running_) return;
  running_ = true;
  driver_.Rest();
  emscripten_request_animation_frame_loop(&WebLoop::OnAnimationFrame, this);
}

EM_BOOL WebLoop::OnAnimationFrame(double milliseconds, void* self) {
  return static_cast<WebLoop*>(self)->Frame(milliseconds) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebLoop::OnResize(int, const EmscriptenUiEvent*, void* self) {
  auto& loop = *static_cast<WebLoop*>(self);
  loop.resized_ = true;
  loop.driver_.Invalidate();
  loop.RequestFrame();
  return EM_FALSE;
}

void WebLoop::Hold(bool held) {
  held_ = held;
  if (!held_) RequestFrame();
}

void WebLoop::PaintWhole() {
  canvas_.DrawWhole(driver_.drawList());
}

bool WebLoop::Frame(double milliseconds) {
  if (held_) {
    running_ = false;
    return false;
  }
  // Measuring the canvas makes the browser lay out the page: only after a resize.
  if (resized_) {
    resized_ = false;
    if (canvas_.Fit()) driver_.Invalidate();
  }
  const int due = driver_.Due(milliseconds / 1000.0);
  const bool changed =
      driver_.DrawnFrame(due, static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height()),
                         DrawOptions{canvas_.pointScale(), input_.focusRing()});
  web_.FollowHistory();
  const bool rest = driver_.Idle();
  // Before the loop rests whatever floats sinks into the canvas, even when nothing else changed.
  // Frames that only place layers leave the readers' view as it is: a slide changes no text and
  // no button.
  if ((changed || (rest && canvas_.layered())) && canvas_.Draw(driver_.drawList(), rest) && painted_)
    painted_();
  running_ = !rest;
  return running_;
}

}  // namespace vintrel
