#include "circles/TutBlock.h"

#include "circles/CircleAnimations.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Numbers.h"

namespace vintrel {

void TutBlock::Start() {
  Myvalue = 3;
  if (Mytext != nullptr) Mytext->text = DecimalText(Myvalue);
}

void TutBlock::Changevalue() {
  Myvalue = static_cast<std::int32_t>(static_cast<std::uint32_t>(Myvalue) - 1u);
  if (Mytext != nullptr) Mytext->text = DecimalText(Myvalue);
  if (Myvalue != 0) return;
  gameObject()->SetTag("dead");
  StartCoroutine(FadeImage(true));
  Invoke(&TutBlock::CancleShrinking, 0.5);
}

void TutBlock::Shrinkblock() {
  StepScale(*gameObject(), -0.2f);
}

void TutBlock::CancleShrinking() {
  gameObject()->SetActive(false);
}

Routine TutBlock::FadeImage(bool Shrink) {
  return ShrinkAway(*gameObject(), Shrink);
}

}  // namespace vintrel
