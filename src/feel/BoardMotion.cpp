/*
 * Stays registered with the engine for its lifetime. After each logic frame the tracker observes
 * first, because the nudge depends on whether that frame moved anything.
 */
#include "feel/BoardMotion.h"

namespace vintrel {

BoardMotion::BoardMotion(Engine& engine, bool reducedMotion) : engine_(engine) {
  tracker_.SetReduced(reducedMotion);
  engine_.AddWatcher(this);
}

BoardMotion::~BoardMotion() {
  engine_.RemoveWatcher(this);
}

void BoardMotion::AfterLogic(const Engine& engine) {
  const Scene* scene = engine.scene();
  if (scene == nullptr) return;
  tracker_.Observe(*scene, engine.frame());
  const auto move = moves_.Taken(*scene, engine.input());
  if (move && !tracker_.movedInLastFrame()) tracker_.Nudge(*move);
}

}  // namespace vintrel
