#include "platform/sdl/WindowTitle.h"

#include <SDL.h>

#include "platform/sdl/X11Title.h"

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
  if (window_ == nullptr) return;
  const std::string title = TitleWith(text);
  // SDL keeps the title (SDL_GetWindowTitle) and sets it on other systems; on X11 both names are
  // then written again, in UTF-8 whatever the locale.
  SDL_SetWindowTitle(window_, title.c_str());
  SetX11Title(window_, title);
}

}  // namespace vintrel
