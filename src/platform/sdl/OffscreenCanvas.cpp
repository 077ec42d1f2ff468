/*
 * Builds a hidden window, a software renderer and a texture to draw into, then reads that texture
 * back as bytes. Create leaves the texture bound as the render target, so drawing through
 * renderer() lands in it. Code that binds another target must bind this one again before ReadRgba,
 * which reads whatever target is current.
 */
#include "platform/sdl/OffscreenCanvas.h"

namespace vintrel {

OffscreenCanvas::OffscreenCanvas(WindowPtr window, RendererPtr renderer, TexturePtr target, int width,
                                 int height)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      target_(std::move(target)),
      width_(width),
      height_(height) {}

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the picture needs a size";
    return nullptr;
  }
  // The renderer needs a window, even a hidden one of the dummy driver; the target sets the size.
  WindowPtr window(SDL_CreateWindow("Vintrel", 0, 0, 1, 1, SDL_WINDOW_HIDDEN));
  if (!window) {
    error = std::string("cannot make a window: ") + SDL_GetError();
    return nullptr;
  }
  RendererPtr renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  if (!renderer) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return nullptr;
  }
  TexturePtr target(
      SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  // A null texture must be caught before the second call, as SDL takes a null target to mean the
  // window.
  if (!target || SDL_SetRenderTarget(renderer.get(), target.get()) != 0) {
    error = std::string("cannot draw into a texture: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<OffscreenCanvas>(
      new OffscreenCanvas(std::move(window), std::move(renderer), std::move(target), width, height));
}

std::vector<std::uint8_t> OffscreenCanvas::ReadRgba() const {
  // Four bytes a pixel and no padding between rows, which is why the pitch below is width_ * 4.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) !=
      0) {
    return {};
  }
  MakeOpaque(pixels);
  return pixels;
}

void MakeOpaque(std::vector<std::uint8_t>& rgba) {
  // Alpha is the fourth byte of each pixel, so two pixels have it at 3 and 7. An empty vector is
  // left as it is.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace vintrel
