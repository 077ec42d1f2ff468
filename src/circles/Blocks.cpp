#include "circles/Blocks.h"

#include "circles/CircleAnimations.h"
#include "game/GameMg.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace vintrel {

bool Blocks::deactivated = false;

void Blocks::Start() {
  const int index = comesBack ? comesBack->colour : random().Range(0, 5);
  colour_ = index;
  // A palette shorter than five colours wraps round instead of reading past its end.
  if (!mycolor.empty()) {
    if (auto* sprite = gameObject()->GetComponent<Sprite>()) {
      sprite->color = mycolor[static_cast<std::size_t>(index) % mycolor.size()];
    }
  }
  Myvalue = comesBack ? comesBack->value : GameMg::Thevalue;
  ShowValue();
  StartCoroutine(StopPopup());
}

namespace {

// The pop-up grows for this long, then StopPopup stops it: its first step and one a frame until
// then.
constexpr double kPopUpSeconds = 0.2;

}  // namespace

Routine Blocks::StopPopup() {
  const RoutineHandle popup = StartCoroutine(PopUpblock(true));
  co_await Seconds{kPopUpSeconds};
  StopCoroutine(popup);
  PlanMotion(*this, {});
  co_await NextFrame{};
}

Routine Blocks::PopUpblock(bool Popup) {
  if (!Popup) co_return;
  float i = 1.0f;
  auto left = static_cast<int>(FramesFor(kPopUpSeconds));
  StepScale(*gameObject(), i / 30);
  PlanMotion(*this, {.i = i, .step = DeltaTime(), .grow = 1.0f / 30, .left = left});
  co_await NextFrame{};
  for (;;) {
    i += DeltaTime();
    StepScale(*gameObject(), i / 30);
    PlanMotion(*this, {.i = i, .step = DeltaTime(), .grow = 1.0f / 30, .left = --left});
    co_await NextFrame{};
  }
}

}  // namespace vintrel
