/*
 * Fades a sprite from a coroutine, one step per frame, while a timer set in Start switches the
 * object off after 1 second.
 */
#include "game/PointAnim.h"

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

void PointAnim::FadeStep(float i) {
  if (auto* sprite = gameObject()->GetComponent<Sprite>()) sprite->color = {1, 1, 1, i};
  const Vec3 p = gameObject()->position();
  // The rise shrinks with the fade: 1/30 in the first step, 1/60 once i is 0.5.
  gameObject()->SetPosition({p.x, p.y + i / 30, 0});
}

Routine PointAnim::FadeImage(bool fadeAway) {
  if (!fadeAway) co_return;
  float i = 1.0f;
  FadeStep(i);
  co_await NextFrame{};
  for (;;) {
    i -= DeltaTime();
    if (i < 0) co_return;
    FadeStep(i);
    co_await NextFrame{};
  }
}

}  // namespace vintrel
