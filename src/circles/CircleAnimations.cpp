/*
 * Shrinks a circle through a coroutine that suspends until the next frame between steps.
 */
#include "circles/CircleAnimations.h"

#include "platform/engine/FrameClock.h"

namespace vintrel {

void StepScale(GameObject& circle, float amount) {
  const Vec3 s = circle.localScale();
  circle.SetLocalScale({s.x + amount, s.y + amount, 1});
}

Routine ShrinkAway(GameObject& circle, bool Shrink) {
  if (!Shrink) co_return;
  float i = 1.0f;
  StepScale(circle, -i / 30);
  co_await NextFrame{};
  for (;;) {
    i -= kFrameSeconds;
    // Ends before a negative i could turn the shrink into growth.
    if (i < 0) co_return;
    StepScale(circle, -i / 30);
    co_await NextFrame{};
  }
}

}  // namespace vintrel
