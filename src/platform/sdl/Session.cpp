#include "platform/sdl/Session.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <vector>

namespace vintrel {

namespace {

// Touches arrive only as finger events and the mouse only as mouse events, so neither counts
// twice; textures scale with a linear filter.
void SetDesktopHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Vintrel");
  // A small game should not switch the desktop's compositor off.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The drivers to try, in order: the one the environment names, or those of the display servers it
// names, which put a window on a screen. Left to itself SDL would go on to an off-screen driver,
// and the game would run unseen.
std::vector<const char*> VideoDrivers(SdlSession::Video video) {
  if (Named("SDL_VIDEODRIVER")) return {nullptr};
  if (video == SdlSession::Video::Headless) return {"dummy"};
  std::vector<const char*> drivers;
  if (Named("DISPLAY")) drivers.push_back("x11");
  if (Named("WAYLAND_DISPLAY")) drivers.push_back("wayland");
  return drivers;
}

}  // namespace

SdlSession::SdlSession(Video video) {
  for (const char* driver : VideoDrivers(video)) {
    SetDesktopHints();
    if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      sdl_ = true;
      break;
    }
    if (!error_.empty()) error_ += "; ";
    if (driver != nullptr) error_ += std::string(driver) + ": ";
    error_ += SDL_GetError();
  }
  if (!sdl_) {
    if (error_.empty()) error_ = "no display server named (DISPLAY, WAYLAND_DISPLAY)";
    return;
  }
  error_.clear();
  if (TTF_Init() != 0) {
    error_ = std::string("SDL_ttf: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  ok_ = true;
}

SdlSession::~SdlSession() {
  if (ttf_) TTF_Quit();
  if (sdl_) SDL_Quit();
}

}  // namespace vintrel
