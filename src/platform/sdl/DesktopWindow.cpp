#include "platform/sdl/DesktopWindow.h"

#include <algorithm>
#include <thread>

#include "platform/engine/Numbers.h"
#include "platform/sdl/RasterizerThreads.h"
#include "platform/sdl/WindowIcon.h"

namespace vintrel {

namespace {

// The default size, made smaller (same shape) where the screen is too low for it.
void FitToDisplay(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) return;
  // The tighter side decides, and 8% of the usable area stays free. With 1000 usable units of
  // height and plenty of width, room is 920 / 960, about 0.958, so the height becomes about 920.
  const double room = std::min(usable.h * 0.92 / h, usable.w * 0.92 / w);
  if (room >= 1) return;
  // Both minimums are 0.8 of the default size, so the shape holds even when they apply, though the
  // window may then be larger than the usable area.
  w = std::max(DesktopWindow::kMinWidth, SaturatingCast<int>(w * room));
  h = std::max(DesktopWindow::kMinHeight, SaturatingCast<int>(h * room));
}

}  // namespace

DesktopWindow::DesktopWindow(WindowPtr window, RendererPtr renderer, bool vsync)
    : window_(std::move(window)), renderer_(std::move(renderer)), vsync_(vsync) {}

std::unique_ptr<DesktopWindow> DesktopWindow::Create(std::string& error) {
  // Mesa loads with the window (or with its renderer, which may make it again).
  const RasterizerThreads threads(std::thread::hardware_concurrency());
  int w = kWidth, h = kHeight;
  FitToDisplay(w, h);
  WindowPtr window(SDL_CreateWindow("Vintrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SetWindowIcon(window.get());
  RendererPtr renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return nullptr;
  }
  // After the renderer: on X11 an OpenGL renderer may make the window anew, and the new one
  // would carry no minimum in its size hints.
  SDL_SetWindowMinimumSize(window.get(), kMinWidth, kMinHeight);
  // Arrow keys and clicks only: no input method or on-screen keyboard to bring up.
  SDL_StopTextInput();
  SDL_RendererInfo info;
  const bool vsync =
      SDL_GetRendererInfo(renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(window), std::move(renderer), vsync));
}

Viewport DesktopWindow::viewport() const {
  Viewport v;
  SDL_GetWindowSize(window_.get(), &v.windowWidth, &v.windowHeight);
  if (SDL_GetRendererOutputSize(renderer_.get(), &v.pixelWidth, &v.pixelHeight) != 0) {
    // With no output size to be had, one pixel per window unit is assumed.
    v.pixelWidth = v.windowWidth;
    v.pixelHeight = v.windowHeight;
  }
  // No side is below 1, so scales computed from these sizes never divide by zero.
  v.windowWidth = std::max(v.windowWidth, 1);
  v.windowHeight = std::max(v.windowHeight, 1);
  v.pixelWidth = std::max(v.pixelWidth, 1);
  v.pixelHeight = std::max(v.pixelHeight, 1);
  return v;
}

double DesktopWindow::refreshHz() const {
  SDL_DisplayMode mode;
  // 0 means unknown, which is also how SDL reports an unspecified rate.
  if (SDL_GetWindowDisplayMode(window_.get(), &mode) != 0) return 0;
  return mode.refresh_rate;
}

std::string DesktopWindow::rendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || info.name == nullptr) return "unknown";
  return info.name;
}

void DesktopWindow::Hide() {
  SDL_HideWindow(window_.get());
}

}  // namespace vintrel
