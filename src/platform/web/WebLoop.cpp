#include "platform/web/WebLoop.h"

#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/loop/Notice.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/Export.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebJs.h"

namespace vintrel {

WebLoop::WebLoop(Engine& engine, CanvasRenderer& canvas, WebInput& input, Notice& notice)
    : engine_(engine), canvas_(canvas), web_(input), input_(input.path()), driver_(engine, input.path()) {
  driver_.SetNotice(&notice);
}

void WebLoop::Start() {
  vw_resize_install(this);
  RequestFrame();
}

void WebLoop::RequestFrame() {
  if (pace_ == Pace::Frames) return;
  // From a rest the clock starts afresh; from ticks it goes on.
  if (pace_ == Pace::Resting) driver_.Rest();
  SetPace(Pace::Frames);
}

void WebLoop::InputCame() {
  if (input_.Urgent()) {
    if (pace_ == Pace::Ticks) driver_.CatchUp(emscripten_get_now() / 1000.0);
    RequestFrame();
    return;
  }
  // A touch that began (or a focus that moved) is seen in the next logic frame, on a tick, not at
  // the end of the ticks' stride; from a rest it costs the browser no frame of its own unless it
  // changes the picture.
  if (pace_ == Pace::Resting && !held_) {
    driver_.Rest();
    pace_ = Pace::Ticks;
    tick_ = emscripten_set_timeout(&WebLoop::OnTick, 0, this);
  } else if (pace_ == Pace::Ticks && input_.Busy()) {
    SetPace(Pace::Ticks);
  }
}

void WebLoop::SetPace(Pace pace) {
  if (pace == pace_ && pace != Pace::Ticks) return;
  if (pace_ == Pace::Ticks) emscripten_clear_timeout(tick_);
  const bool frames = pace_ == Pace::Frames;
  pace_ = pace;
  if (pace == Pace::Frames && !frames)
    emscripten_request_animation_frame_loop(&WebLoop::OnAnimationFrame, this);
  if (pace == Pace::Ticks) {
    // While what moves is on its tracks, the page changes only where the engine scheduled
    // something: a tick may run up to four logic frames, the last the first one scheduled. A
    // stride ends on a frame whose number is a multiple of four, so which frames have run by a
    // given time is the same whatever the display's rate; input that comes in the middle of one
    // runs the frames due first (InputCame).
    const FrameNo now = engine_.frame();
    FrameNo end = input_.Busy() ? now + 1 : (now / kTickStride + 1) * kTickStride;
    if (const FrameNo due = engine_.NextDueFrame(); due > now) end = std::min(end, due);
    const int stride = static_cast<int>(std::max<FrameNo>(end - now, 1));
    const double seconds =
        driver_.SecondsToNextFrame() + (stride - 1) / static_cast<double>(kFramesPerSecond);
    tick_ = emscripten_set_timeout(&WebLoop::OnTick, std::ceil(seconds * 1000), this);
  }
}

EM_BOOL WebLoop::OnAnimationFrame(double milliseconds, void* self) {
  auto& loop = *static_cast<WebLoop*>(self);
  loop.Frame(milliseconds);
  return loop.pace_ == Pace::Frames ? EM_TRUE : EM_FALSE;
}

void WebLoop::OnTick(void* self) {
  auto& loop = *static_cast<WebLoop*>(self);
  loop.Frame(emscripten_get_now());
}

void WebLoop::Resized() {
  resized_ = true;
  driver_.Invalidate();
  RequestFrame();
}

void WebLoop::Hold(bool held) {
  held_ = held;
  // What shows while held is the last frame, not where the compositor's tracks go on to.
  if (held_) canvas_.StopTracks();
  if (!held_) RequestFrame();
}

void WebLoop::PaintWhole() {
  canvas_.DrawWhole(driver_.drawList());
}

void WebLoop::Frame(double milliseconds) {
  if (held_) {
    SetPace(Pace::Resting);
    return;
  }
  milliseconds = std::max(milliseconds, last_);
  last_ = milliseconds;
  // Measuring the canvas makes the browser lay out the page: only after a resize.
  if (resized_) {
    resized_ = false;
    if (canvas_.Fit()) driver_.Invalidate();
  }
  const bool changed = driver_.DrawnFrame(
      driver_.Due(milliseconds / 1000.0), static_cast<float>(canvas_.width()),
      static_cast<float>(canvas_.height()),
      DrawOptions{.pointScale = canvas_.pointScale(), .focus = input_.focusRing(), .safe = canvas_.safe()});
  const int due = driver_.framesRun();
  web_.FollowHistory();
  const bool rest = driver_.Idle();
  // Before the loop rests the layers settle (at their pictures' own size, on whole pixels), even
  // when nothing else changed; a layer on a track is drawn every logic frame, to confirm the
  // track or end it. Frames that only place layers leave the readers' view as it is: a slide
  // changes no text and no button.
  bool untouched = true;
  if (changed || (rest && canvas_.layered()) || (due > 0 && canvas_.tracking())) {
    const Scene* scene = engine_.scene();
    if (scene != nullptr) {
      const ScreenMapping mapping =
          MappingFor(*scene, static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height()),
                     canvas_.pointScale(), canvas_.safe());
      declared_.Update(*scene, engine_.frame(), driver_.motion(), mapping);
    }
    if (canvas_.Draw(driver_.drawList(), declared_, rest, due) && painted_) painted_();
    untouched = canvas_.untouched();
  }
  // A touch's end or a release still waiting (one the clock could not run at once, a frame ahead
  // already) is handled in the next animation frame, not a tick.
  SetPace(rest ? Pace::Resting : untouched && !input_.Urgent() ? Pace::Ticks : Pace::Frames);
}

}  // namespace vintrel

extern "C" VINTREL_WEB_EXPORT void vintrel_web_resized(vintrel::WebLoop* loop) {
  loop->Resized();
}
