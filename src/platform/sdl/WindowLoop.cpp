#include "platform/sdl/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/Numbers.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/InputRouter.h"
#include "platform/sdl/Notice.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/PresentPacer.h"
#include "platform/services/Log.h"

namespace vintrel {

void DrawScene(const Scene& scene, const NoticeBoard* notices, int width, int height, Painter& painter,
               DrawList& scratch, const DrawOptions& options) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  BuildDrawList(scene, w, h, scratch, options);
  if (notices != nullptr && notices->Showing())
    AppendNotice(notices->text(), notices->Opacity(), w, h, scratch);
  painter.Paint(scratch);
}

WindowLoop::WindowLoop(Engine& engine, DesktopWindow& window, InputRouter& router, Painter& painter,
                       NoticeBoard& notices, Log& log)
    : engine_(engine), window_(window), router_(router), painter_(painter), notices_(notices), log_(log) {}

bool WindowLoop::Idle() const {
  return !engine_.HasPendingWork() && !router_.Busy() && !notices_.Showing();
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
        break;
      default:
        break;
    }
  }
  return router_.Handle(e);
}

void WindowLoop::Draw() {
  if (const Scene* scene = engine_.scene()) {
    const Viewport v = router_.viewport();
    DrawScene(*scene, &notices_, v.pixelWidth, v.pixelHeight, painter_, list_,
              DrawOptions{v.pointScale(), 0});
  }
  ++drawn_;
}

void WindowLoop::Run() {
  const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  auto now = [tick] { return static_cast<double>(SDL_GetPerformanceCounter()) * tick; };
  FramePacer frames;
  PresentPacer present(window_.vsync(), window_.refreshHz());
  router_.SetViewport(window_.viewport());

  double last = now();      // real time the logic clock has seen
  double lastTick = last;   // when logic frames last ran
  double lastPresent = -1;  // start of the last present of an unbroken run of frames
  bool wake = true;         // run a frame at once: the first one, or input after a rest
  SDL_Event e;
  while (!router_.quitRequested()) {
    const int choreMs = chore_ ? chore_() : -1;
    if (!wake && Idle()) {
      // Nothing moves: sleep until an event that means something (not a hovering mouse), or
      // until the chore's time.
      if (choreMs >= 0) {
        if (SDL_WaitEventTimeout(&e, std::max(choreMs, 1)) == 0) continue;
      } else if (SDL_WaitEvent(&e) == 0) {
        log_.Line(std::string("waiting for events failed: ") + SDL_GetError());
        break;
      }
      wake = Dispatch(e);
      while (SDL_PollEvent(&e)) wake = Dispatch(e) || wake;
      if (!wake) continue;
    } else {
      while (SDL_PollEvent(&e)) Dispatch(e);
    }
    if (router_.quitRequested()) break;

    const double t = now();
    int due;
    if (wake) {
      // After a rest the clock starts again, so the game does not fast-forward through it.
      frames.Reset();
      due = frames.Advance(kFrameSeconds);
      lastPresent = -1;
      wake = false;
    } else {
      due = frames.Advance(t - last);
    }
    last = t;

    // A hidden window is not drawn, and its presents would not wait for the display either.
    if (due == 0 && (!present.vsync() || !visible_)) {
      // No vsync to wait on: sleep until the next logic frame (about 60 Hz), waking for input.
      const double wait = kFrameSeconds - (now() - lastTick);
      const int ms = std::clamp(SaturatingCast<int>(std::ceil(wait * 1000)), 1, 17);
      if (SDL_WaitEventTimeout(&e, ms) != 0) Dispatch(e);
      lastPresent = -1;
      continue;
    }
    if (due > 0) lastTick = t;
    for (int i = 0; i < due; ++i) {
      router_.TakeFrame(input_);
      if (i + 1 < due) {
        engine_.Tick(input_);
      } else {
        engine_.TickLogic(input_);
      }
    }
    if (!visible_) {
      engine_.FinishFrame();
      lastPresent = -1;
      continue;
    }
    Draw();
    if (due > 0) engine_.FinishFrame();

    const double presentStart = now();
    SDL_RenderPresent(window_.renderer());
    if (lastPresent >= 0) {
      present.Sample(presentStart - lastPresent);
      if (present.decided() && !present.vsync() && !pacingSaid_) {
        pacingSaid_ = true;
        log_.Line("no vsync: pacing frames to 60 Hz");
      }
    }
    lastPresent = presentStart;
    if (onFrame_) onFrame_();
  }
}

std::vector<std::uint8_t> WindowLoop::Snapshot(int& width, int& height) {
  const Viewport v = window_.viewport();
  router_.SetViewport(v);
  width = v.pixelWidth;
  height = v.pixelHeight;
  Draw();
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
