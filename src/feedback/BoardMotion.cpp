#include "feedback/BoardMotion.h"

namespace vintrel {

namespace {

Vec2 Towards(Direction d) {
  switch (d) {
    case Direction::Left:
      return {-1, 0};
    case Direction::Right:
      return {1, 0};
    case Direction::Up:
      return {0, 1};
    case Direction::Down:
      break;
  }
  return {0, -1};
}

}  // namespace

BoardMotion::BoardMotion(const Engine& engine, FeedbackObserver& changes, bool reducedMotion)
    : engine_(engine), changes_(changes) {
  tracker_.SetReduced(reducedMotion);
  changes_.Listen(*this);
}

BoardMotion::~BoardMotion() {
  changes_.StopListening(*this);
}

void BoardMotion::OnFrameChanges(const FrameChanges& changes) {
  const Scene* scene = engine_.scene();
  if (scene == nullptr) return;
  // The tracker's pieces are the circles: when the feedback saw them kept, it need not look.
  if (changes.circlesKept) {
    tracker_.Keep(changes.frame);
  } else {
    tracker_.Observe(*scene, changes.frame);
  }
  if (changes.blocked) tracker_.Nudge(Towards(*changes.blocked));
}

}  // namespace vintrel
