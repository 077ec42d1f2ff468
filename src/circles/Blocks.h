#pragma once
#include <vector>

#include "circles/CountDownCircle.h"

namespace vintrel {

// A circle of the game board: colour and starting number at start, a short pop-up, one count
// down per move, and at zero a death that the game manager scores.
class Blocks final : public CountDownCircle<Blocks> {
 public:
  // A circle died since the game manager's last scoring pass.
  static bool deactivated;
  std::vector<Color> mycolor;

  void Start() override;

 private:
  friend class CountDownCircle<Blocks>;
  void Died() { deactivated = true; }
  Routine StopPopup();
  Routine PopUpblock(bool Popup);
};

}  // namespace vintrel
