#include "platform/sdl/WindowIcon.h"

namespace vintrel {

bool SetWindowIcon(SDL_Window* window) {
  const IconPixels icon = WindowIconPixels();
  // SDL only reads the pixels: the surface borrows them for the call.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon.rgba.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace vintrel
