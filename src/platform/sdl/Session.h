#pragma once
#include <cstdint>
#include <string>

namespace vintrel {

// SDL (video and events) and SDL_ttf for the life of the object, with the desktop's hints (SDL
// forgets hints when it quits, so every session sets them again).
class SdlSession {
 public:
  // Display: x11 or wayland, unless the environment names a driver (SDL_VIDEODRIVER); no
  // off-screen stand-in. Headless: SDL's dummy video driver, unless the environment names a driver
  // (pictures, tests, benchmarks).
  enum class Video { Display, Headless };
  explicit SdlSession(Video video = Video::Display);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool sdl_ = false;
  bool ttf_ = false;
  bool ok_ = false;
  std::string error_;
};

}  // namespace vintrel
