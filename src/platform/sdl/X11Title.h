#pragma once
#include <string_view>

struct SDL_Window;

namespace vintrel {

// Writes `title` as UTF-8 into both of an X11 window's names (WM_NAME and _NET_WM_NAME). SDL 2
// converts a title through the C library's locale, which a game never sets: in the "C" locale
// WM_NAME gets the UTF-8 bytes as Latin-1 and _NET_WM_NAME is left as it was. False where the
// window is not on X11 (Wayland, the dummy driver) or this build has no X11.
bool SetX11Title(SDL_Window* window, std::string_view title);

}  // namespace vintrel
