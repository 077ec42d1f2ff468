#include "platform/sdl/Session.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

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

}  // namespace

SdlSession::SdlSession(Video video) {
  SetDesktopHints();
  if (video == Video::Headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = SDL_GetError();
    return;
  }
  sdl_ = true;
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
