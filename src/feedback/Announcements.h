#pragma once
#include <functional>
#include <string>

#include "feedback/FeedbackObserver.h"

namespace vintrel {

// What a frame's changes say to a player who cannot see the board: the score and best when a game
// starts ("Score 0. Best 7."), each point ("Score 5"), the end ("Board full. Score 12. New best!")
// and the rate card's own texts, in one line; empty when the frame says nothing.
std::string Announcement(const FrameChanges& changes);

// Hands each frame's announcement, and each notice as it shows, to the front end's voice: the
// page's live region, the desktop's window title.
class Announcer final : public FrameChangeListener {
 public:
  using Say = std::function<void(const std::string&)>;
  explicit Announcer(Say say) : say_(std::move(say)) {}

  void OnFrameChanges(const FrameChanges& changes) override;
  // A notice ("Link copied") began to show.
  void Notice(const std::string& text) const;

 private:
  Say say_;
};

}  // namespace vintrel
