#include "circles/Blocks.h"

#include "circles/CircleAnimations.h"
#include "game/GameMg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Random.h"

namespace vintrel {

bool Blocks::deactivated = false;

void Blocks::Start() {
  const int index = random().Range(0, 5);
  // A palette shorter than five colours wraps round instead of reading past its end.
  if (!mycolor.empty()) {
    if (auto* sprite = gameObject()->GetComponent<Sprite>()) {
      sprite->color = mycolor[static_cast<std::size_t>(index) % mycolor.size()];
    }
  }
  Myvalue = GameMg::Thevalue;
  ShowValue();
  StartCoroutine(StopPopup());
}

void Blocks::ShowValue() {
  if (Mytext != nullptr) Mytext->text = DecimalText(Myvalue);
}

void Blocks::Changevalue() {
  // Wraps rather than overflowing after billions of moves of a dead circle.
  Myvalue = static_cast<std::int32_t>(static_cast<std::uint32_t>(Myvalue) - 1u);
  ShowValue();
  if (Myvalue != 0) return;
  gameObject()->SetTag("dead");
  StartCoroutine(FadeImage(true));
  Invoke(&Blocks::CancleShrinking, 0.5);
  deactivated = true;
}

void Blocks::Shrinkblock() {
  StepScale(*gameObject(), -0.2f);
}

void Blocks::CancleShrinking() {
  gameObject()->SetActive(false);
}

Routine Blocks::FadeImage(bool Shrink) {
  return ShrinkAway(*gameObject(), Shrink);
}

Routine Blocks::StopPopup() {
  const RoutineHandle popup = StartCoroutine(PopUpblock(true));
  co_await Seconds{0.2};
  StopCoroutine(popup);
  co_await NextFrame{};
}

Routine Blocks::PopUpblock(bool Popup) {
  if (!Popup) co_return;
  float i = 1.0f;
  StepScale(*gameObject(), i / 30);
  co_await NextFrame{};
  for (;;) {
    i += DeltaTime();
    StepScale(*gameObject(), i / 30);
    co_await NextFrame{};
  }
}

}  // namespace vintrel
