#pragma once
#include <SDL.h>

#include <span>

namespace vintrel {

// The window's icon: the web app's icon drawn small at build time, width x height RGBA bytes.
struct IconPixels {
  int width = 0, height = 0;
  std::span<const unsigned char> rgba;
};
IconPixels WindowIconPixels();

// Gives the window the icon; false (the window keeps the system's) where SDL cannot make it.
bool SetWindowIcon(SDL_Window* window);

}  // namespace vintrel
