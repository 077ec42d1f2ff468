#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "circles/CountDownCircle.h"

namespace vintrel {

// What a circle of a kept game shows: its number and its entry of the palette.
struct CircleLook {
  std::int32_t value = 0;
  int colour = 0;
};

// A circle of the game board: colour and starting number at start, a short pop-up, one count
// down per move, and at zero a death that the game manager scores.
class Blocks final : public CountDownCircle<Blocks> {
 public:
  // A circle died since the game manager's last scoring pass.
  static bool deactivated;
  std::vector<Color> mycolor;
  // Set before its start on a circle of a kept game that comes back: it takes this number and
  // colour instead of drawing a colour and taking the game's starting number.
  std::optional<CircleLook> comesBack;

  void Start() override;
  // The palette entry its colour came from.
  int colour() const { return colour_; }

 private:
  friend class CountDownCircle<Blocks>;
  void Died() { deactivated = true; }
  Routine StopPopup();
  Routine PopUpblock(bool Popup);
  int colour_ = 0;
};

}  // namespace vintrel
