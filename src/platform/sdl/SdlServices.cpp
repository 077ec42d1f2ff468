/*
 * Thin wrappers over SDL's clock, counter and preference folder, with the wall clock mixed into
 * seeds.
 */
#include "platform/sdl/SdlServices.h"

#include <SDL.h>

#include <ctime>

namespace vintrel {

std::uint64_t SdlMilliseconds() {
  return SDL_GetTicks64();
}

std::uint64_t FreshSeed() {
  return SDL_GetPerformanceCounter() ^ (static_cast<std::uint64_t>(std::time(nullptr)) << 20);
}

std::filesystem::path UserDataFolder(std::string& error) {
  char* path = SDL_GetPrefPath("Vintrel", "Vintrel");
  if (path == nullptr) {
    error = SDL_GetError();
    return {};
  }
  // SDL allocated the string, so it is copied before being freed.
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace vintrel
