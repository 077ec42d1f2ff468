#pragma once
#include <string>
#include <string_view>

#include "feedback/FeedbackObserver.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/WindowTitle.h"

namespace vintrel {

// What the window title says: the game's announcements ("Vintrel — Score 5") and notices, and
// the screen's name when a screen without a game shows ("Vintrel — Menu"), so no game's text
// stays on the menu or the tutorial.
class TitleVoice final : public FrameChangeListener {
 public:
  TitleVoice(const Engine& engine, const WindowTitle& title) : engine_(engine), title_(title) {}

  void OnFrameChanges(const FrameChanges& changes) override;
  // A notice ("Link copied") began to show.
  void Notice(const std::string& text) const;

 private:
  const Engine& engine_;
  const WindowTitle& title_;
};

// A screen's name for a scene's, empty for none: "Menu", "Tutorial", "Game".
std::string_view ScreenName(std::string_view scene);

}  // namespace vintrel
