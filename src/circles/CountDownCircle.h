#pragma once
#include <cstdint>

#include "circles/CircleAnimations.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Components.h"

namespace vintrel {

// What the board circle and the tutorial circle share: a number shown on the circle, one count
// down per move, and at zero a death (tagged "dead", a shrink, switched off half a second later).
// `Derived` adds its start and what else happens when it dies (`Died`).
template <class Derived>
class CountDownCircle : public BehaviourBase<Derived> {
 public:
  std::int32_t Myvalue = 0;
  WorldText* Mytext = nullptr;

  void Changevalue() {
    // Wraps rather than overflowing after billions of moves of a dead circle.
    Myvalue = static_cast<std::int32_t>(static_cast<std::uint32_t>(Myvalue) - 1u);
    ShowValue();
    if (Myvalue != 0) return;
    this->gameObject()->SetTag("dead");
    this->StartCoroutine(FadeImage(true));
    this->Invoke(&CountDownCircle::CancleShrinking, 0.5);
    static_cast<Derived*>(this)->Died();
  }
  void Shrinkblock() { StepScale(*this->gameObject(), -0.2f); }
  void CancleShrinking() { this->gameObject()->SetActive(false); }
  void Remap(const CloneMap& map) override { Mytext = map(Mytext); }

 protected:
  // The text shows the number; its digits are made only when it is drawn or dumped.
  void ShowValue() {
    if (Mytext != nullptr) Mytext->number = Myvalue;
  }
  Routine FadeImage(bool Shrink) { return ShrinkAway(*this, Shrink); }
};

}  // namespace vintrel
