#pragma once
#include <string>
#include <string_view>

struct SDL_Window;

namespace vintrel {

// The desktop's voice for announcements. SDL 2 reaches no accessibility bus, so what the game
// announces is written to the window title ("Vintrel — Score 5"), which screen readers read out
// as the title changes and window lists show.
class WindowTitle {
 public:
  explicit WindowTitle(SDL_Window* window) : window_(window) {}
  void Say(std::string_view text) const;

 private:
  SDL_Window* window_;
};

// The title for an announcement; the game's name alone for none.
std::string TitleWith(std::string_view text);

}  // namespace vintrel
