#include "feedback/Announcements.h"

namespace vintrel {

namespace {

void Append(std::string& out, const std::string& sentence) {
  if (!out.empty()) out += ' ';
  out += sentence;
}

}  // namespace

std::string Announcement(const FrameChanges& c) {
  std::string out;
  if (c.gameStarted) {
    Append(out, "Score " + std::to_string(c.gameStarted->score) + ". Best " +
                    std::to_string(c.gameStarted->best) + ".");
  }
  if (c.finished) {
    // The end says the score itself: a last point in the same frame is not said twice.
    Append(out, "Board full. Score " + std::to_string(c.finished->score) + ".");
    if (c.finished->newBest) Append(out, "New best!");
  } else if (c.points > 0) {
    Append(out, "Score " + std::to_string(c.score));
  }
  if (!c.rateCard.empty()) Append(out, c.rateCard);
  return out;
}

void Announcer::OnFrameChanges(const FrameChanges& changes) {
  // Most frames say nothing: no text is built for them.
  if (!changes.gameStarted && !changes.finished && changes.points == 0 && changes.rateCard.empty()) return;
  const std::string text = Announcement(changes);
  if (!text.empty() && say_) say_(text);
}

void Announcer::Notice(const std::string& text) const {
  if (!text.empty() && say_) say_(text);
}

}  // namespace vintrel
