#include "platform/sdl/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "platform/loop/Notice.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/InputRouter.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/Painter.h"
#include "platform/services/Log.h"

namespace vintrel {

void DrawScene(const Scene& scene, const Notice* notice, int width, int height, Painter& painter,
               DrawList& scratch, const DrawOptions& options) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  BuildDrawList(scene, w, h, scratch, options);
  if (notice != nullptr) notice->AppendTo(scratch, w, h);
  painter.Paint(scratch);
}

WindowLoop::WindowLoop(Engine& engine, DesktopWindow& window, InputRouter& router, Painter& painter,
                       Notice& notice, Log& log)
    : engine_(engine),
      window_(window),
      router_(router),
      painter_(painter),
      notice_(notice),
      log_(log),
      driver_(engine, router.path()),
      present_(window.vsync(), window.refreshHz()) {
  driver_.SetNotice(&notice);
}

double WindowLoop::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool WindowLoop::Dispatch(const SDL_Event& e) {
  // Sizes first, so that a click right after a resize maps onto the new layout.
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        router_.SetViewport(window_.viewport());
        break;
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        visible_ = false;
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        visible_ = true;
        driver_.Invalidate();
        break;
      default:
        break;
    }
  } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
    driver_.Invalidate();
  }
  // SDL's own stamp is when it read the event, in whole milliseconds, seldom much before now: the
  // time it is taken off the queue serves, on the clock the frames run by.
  return router_.Handle(e, Now());
}

void WindowLoop::Run() {
  router_.SetViewport(window_.viewport());
  while (!router_.quitRequested()) {
    if (!Wait()) break;
    // Wait may have dispatched the quit event itself; no further frame runs after it.
    if (router_.quitRequested()) break;
    if (Tick(DueFrames())) {
      Present();
    } else {
      SleepToNextFrame();
    }
  }
}

bool WindowLoop::Wait() {
  SDL_Event e;
  for (;;) {
    const int choreMs = chore_ ? chore_() : -1;
    if (wake_ || !driver_.Idle()) {
      while (SDL_PollEvent(&e)) Dispatch(e);
      return true;
    }
    // Nothing moves: sleep until an event that means something (not a hovering mouse), or until
    // the chore's time.
    if (choreMs >= 0) {
      // A timeout goes back to the chore without waking the game. A chore that asks for 0 ms still
      // waits 1, so the loop does not spin.
      if (SDL_WaitEventTimeout(&e, std::max(choreMs, 1)) == 0) continue;
    } else if (SDL_WaitEvent(&e) == 0) {
      log_.Line(std::string("waiting for events failed: ") + SDL_GetError());
      return false;
    }
    // In the next line Dispatch stands before the ||, so queued events are still routed once one
    // of them has woken the loop.
    bool woke = Dispatch(e);
    while (SDL_PollEvent(&e)) woke = Dispatch(e) || woke;
    if (woke) {
      wake_ = true;
      return true;
    }
  }
}

int WindowLoop::DueFrames() {
  if (wake_) {
    wake_ = false;
    driver_.Rest();
    // The rest before this frame is no frame interval and must not reach the pacer as one.
    lastPresent_ = -1;
  }
  return driver_.Due(Now());
}

bool WindowLoop::Tick(int due) {
  // A hidden window is not drawn, and its presents would not wait for the display either.
  if (!visible_) {
    // Logic frames still run while hidden; false sends Run to its sleep instead of a present.
    driver_.RunFrames(due);
    return false;
  }
  const Viewport v = router_.viewport();
  return driver_.DrawnFrame(due, static_cast<float>(v.pixelWidth), static_cast<float>(v.pixelHeight),
                            DrawOptions{v.pointScale(), router_.path().focusRing()});
}

void WindowLoop::Present() {
  painter_.Paint(driver_.drawList());
  // Timed from start to start: presents begun at 2.000 s and 2.016 s give a sample of 0.016 s.
  const double start = Now();
  SDL_RenderPresent(window_.renderer());
  if (lastPresent_ >= 0) {
    present_.Sample(start - lastPresent_);
    if (present_.decided() && !present_.vsync() && !pacingSaid_) {
      pacingSaid_ = true;
      log_.Line("no vsync: pacing frames to 60 Hz");
    }
  }
  lastPresent_ = start;
  ++drawn_;
  if (onFrame_) onFrame_();
}

void WindowLoop::SleepToNextFrame() {
  // Nothing new to show: sleep until the next logic frame is due, waking for input.
  lastPresent_ = -1;
  // Rounded up so as not to wake before the frame is due: 0.0042 s becomes 5 ms. The clamp turns 0
  // into 1 ms.
  const int ms = std::clamp(SaturatingCast<int>(std::ceil(driver_.SecondsToNextFrame() * 1000)), 1, 17);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms) != 0) Dispatch(e);
}

std::vector<std::uint8_t> WindowLoop::Snapshot(int& width, int& height) {
  const Viewport v = window_.viewport();
  router_.SetViewport(v);
  width = v.pixelWidth;
  height = v.pixelHeight;
  if (const Scene* scene = engine_.scene()) {
    DrawList list;
    DrawScene(*scene, &notice_, width, height, painter_, list,
              DrawOptions{v.pointScale(), router_.path().focusRing()});
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (SDL_RenderReadPixels(window_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) !=
      0) {
    log_.Line(std::string("cannot read the window back: ") + SDL_GetError());
    return {};
  }
  MakeOpaque(pixels);
  return pixels;
}

}  // namespace vintrel
