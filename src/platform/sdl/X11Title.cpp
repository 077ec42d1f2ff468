/*
 * Writes a window's title straight into its two X11 name properties, both with the same UTF-8
 * bytes, when VINTREL_X11 is defined; otherwise a stub returns false.
 */
#include "platform/sdl/X11Title.h"

#include <SDL.h>

#if defined(VINTREL_X11)
#include <SDL_syswm.h>
#endif

namespace vintrel {

#if defined(VINTREL_X11)

bool SetX11Title(SDL_Window* window, std::string_view title) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return false;
  Display* display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
  const int length = static_cast<int>(title.size());
  for (const Atom name : {static_cast<Atom>(XA_WM_NAME), XInternAtom(display, "_NET_WM_NAME", False)})
    XChangeProperty(display, xwindow, name, utf8, 8, PropModeReplace, bytes, length);
  // Xlib queues requests in the process, so without this the new title could wait until something
  // else sends the queue.
  XFlush(display);
  return true;
}

#else

bool SetX11Title(SDL_Window* /*window*/, std::string_view /*title*/) {
  return false;
}

#endif

}  // namespace vintrel
