#include "TitleVoice.h"

#include "feedback/Announcements.h"

namespace vintrel {

std::string_view ScreenName(std::string_view scene) {
  if (scene == "Menu") return "Menu";
  if (scene == "Tut") return "Tutorial";
  if (scene == "Game") return "Game";
  return {};
}

void TitleVoice::OnFrameChanges(const FrameChanges& changes) {
  // Most frames say nothing: they build no text.
  if (!changes.sceneStarted && !changes.finished && changes.points == 0 && changes.rateCard.empty()) return;
  std::string text = Announcement(changes);
  // A game says its score as it starts; a screen with none says where the player is.
  if (text.empty() && changes.sceneStarted && engine_.scene() != nullptr)
    text = ScreenName(engine_.scene()->name());
  if (!text.empty()) title_.Say(text);
}

void TitleVoice::Notice(const std::string& text) const {
  if (!text.empty()) title_.Say(text);
}

}  // namespace vintrel
