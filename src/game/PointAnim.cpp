/*
 * Animates the marker of a point: a coroutine lowers `i` from 1 by the frame time and uses it both
 * as the opacity and for the rise, while Kill is due after a delay of 1 to switch the object off.
 */
#include "game/PointAnim.h"

#include "circles/CircleAnimations.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Components.h"

namespace vintrel {

void PointAnim::Start() {
  Invoke(&PointAnim::Kill, 1);
  StartCoroutine(FadeImage(true));
}

void PointAnim::Kill() {
  gameObject()->SetActive(false);
}

void PointAnim::FadeStep(float i, int left) {
  if (auto* sprite = gameObject()->GetComponent<Sprite>()) sprite->color = {1, 1, 1, i};
  const Vec3 p = gameObject()->position();
  // The rise shrinks with `i`, from 1/30 in the first step towards 0, so the marker slows as it
  // fades.
  gameObject()->SetPosition({p.x, p.y + i / 30, 0});
  PlanMotion(*this, {.i = i, .step = -DeltaTime(), .rise = 1.0f / 30, .fades = true, .left = left});
}

Routine PointAnim::FadeImage(bool fadeAway) {
  if (!fadeAway) co_return;
  float i = 1.0f;
  int left = StepsBeforeZero(i);
  FadeStep(i, left);
  co_await NextFrame{};
  for (;;) {
    i -= DeltaTime();
    // Leaves before the step, so a negative opacity is never set.
    if (i < 0) co_return;
    FadeStep(i, --left);
    co_await NextFrame{};
  }
}

}  // namespace vintrel
