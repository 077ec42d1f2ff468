#pragma once
#include <memory>
#include <string>

#include "platform/sdl/InputRouter.h"
#include "platform/sdl/SdlHandles.h"

namespace vintrel {

// The game's resizable portrait window and its renderer, drawing in output pixels (sharp on
// high-DPI screens).
class DesktopWindow {
 public:
  static constexpr int kWidth = 540;  // window units; a 9:16 portrait
  static constexpr int kHeight = 960;
  // The smallest window in which every screen keeps its buttons 44 pixels and nothing overlaps
  // (the layout table test draws every screen at this size and beside it).
  static constexpr int kMinWidth = 480;
  static constexpr int kMinHeight = 480;

  // Null with `error` set when there is no window or renderer to be had.
  static std::unique_ptr<DesktopWindow> Create(std::string& error);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  Viewport viewport() const;
  bool vsync() const { return vsync_; }
  double refreshHz() const;
  std::string rendererName() const;
  // Off the screen, before the last work at exit.
  void Hide();

 private:
  DesktopWindow(WindowPtr window, RendererPtr renderer, bool vsync);
  WindowPtr window_;
  RendererPtr renderer_;
  bool vsync_;
};

}  // namespace vintrel
