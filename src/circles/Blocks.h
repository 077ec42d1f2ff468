#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/Components.h"

namespace vintrel {

// A circle of the game board: colour and starting number at start, a short pop-up, one count
// down per move, and at zero a death that the game manager scores.
class Blocks final : public BehaviourBase<Blocks> {
 public:
  std::int32_t Myvalue = 0;
  WorldText* Mytext = nullptr;
  // A circle died since the game manager's last scoring pass.
  static bool deactivated;
  std::vector<Color> mycolor;

  void Start() override;
  void Changevalue();
  void Shrinkblock();
  void CancleShrinking();
  void Remap(const CloneMap& map) override { Mytext = map(Mytext); }

 private:
  Routine FadeImage(bool Shrink);
  Routine StopPopup();
  Routine PopUpblock(bool Popup);
  void ShowValue();
};

}  // namespace vintrel
