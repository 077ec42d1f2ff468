/*
 * Changes a circle's scale in steps and keeps on the circle a plan of the steps still to come,
 * overwritten with each new step.
 */
#include "circles/CircleAnimations.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FrameClock.h"

namespace vintrel {

void StepScale(GameObject& circle, float amount) {
  const Vec3 s = circle.localScale();
  circle.SetLocalScale({s.x + amount, s.y + amount, 1});
}

void PlanMotion(const Behaviour& owner, MotionPlan plan) {
  GameObject& o = *owner.gameObject();
  auto* kept = o.GetComponent<PlannedMotion>();
  if (kept == nullptr) kept = &o.AddComponent<PlannedMotion>();
  plan.frame = owner.engine().frame();
  kept->plan = plan;
}

// Repeats ShrinkAway's own float subtraction instead of dividing, so rounding cannot make the
// count differ from the steps taken.
int StepsBeforeZero(float i) {
  int steps = 0;
  while ((i -= kFrameSeconds) >= 0) ++steps;
  return steps;
}

Routine ShrinkAway(const Behaviour& owner, bool Shrink) {
  if (!Shrink) co_return;
  GameObject& circle = *owner.gameObject();
  float i = 1.0f;
  int left = StepsBeforeZero(i);
  StepScale(circle, -i / 30);
  PlanMotion(owner, {.i = i, .step = -kFrameSeconds, .grow = -1.0f / 30, .left = left});
  co_await NextFrame{};
  for (;;) {
    i -= kFrameSeconds;
    // The last step's plan already had left at 0, so no closing plan is needed here.
    if (i < 0) co_return;
    StepScale(circle, -i / 30);
    PlanMotion(owner, {.i = i, .step = -kFrameSeconds, .grow = -1.0f / 30, .left = --left});
    co_await NextFrame{};
  }
}

}  // namespace vintrel
