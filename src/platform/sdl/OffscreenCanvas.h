#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace vintrel {

// A software renderer drawing into a width x height target texture that can be read back:
// screenshots, render tests and benchmarks with no display (run SDL with its dummy or offscreen
// video driver).
class OffscreenCanvas {
 public:
  static std::unique_ptr<OffscreenCanvas> Create(int width, int height, std::string& error);

  SDL_Renderer* renderer() const { return renderer_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // The target's pixels as RGBA bytes, rows top down; empty when SDL cannot read them.
  std::vector<std::uint8_t> ReadRgba() const;

 private:
  OffscreenCanvas(WindowPtr window, RendererPtr renderer, TexturePtr target, int width, int height);
  // Destroyed in reverse order: the texture, then its renderer, then the window.
  WindowPtr window_;
  RendererPtr renderer_;
  TexturePtr target_;
  int width_, height_;
};

// Sets every pixel's alpha to 255. SDL's blending leaves the target's alpha a little under 255
// where translucent shapes were drawn, but a window's picture is opaque.
void MakeOpaque(std::vector<std::uint8_t>& rgba);

}  // namespace vintrel
