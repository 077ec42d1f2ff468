/*
 * Builds a title from the game's name and an announcement and hands it to SDL, skipping a null
 * window.
 */
#include "platform/sdl/WindowTitle.h"

#include <SDL.h>

namespace vintrel {

std::string TitleWith(std::string_view text) {
  std::string title = "Vintrel";
  if (!text.empty()) {
    title += " \u2014 ";
    title += text;
  }
  return title;
}

void WindowTitle::Say(std::string_view text) const {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, TitleWith(text).c_str());
}

}  // namespace vintrel
