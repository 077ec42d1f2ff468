/*
 * Binds each grid mode's size, coordinate type and constants to the shared controller, which reads
 * them back through Derived.
 */
#pragma once
#include "board/BoardController.h"

namespace vintrel {

class Master3 final : public Cloneable<Master3, BoardController<Master3, 3, int, false>> {
 public:
  static constexpr Vec2 kFirstCircle{0, 0};
  static constexpr int kScanBound = 2;
  static bool GameEnded;
};

class Master4 final : public Cloneable<Master4, BoardController<Master4, 4, float, true>> {
 public:
  static constexpr Vec2 kFirstCircle{0.5f, 0.5f};
  // Exclusive bound: candidates step by 1 from -1.5 at the lowest, so 1.5 is the last one tried.
  static constexpr int kScanBound = 2;
  static bool GameEnded;
};

class Master5 final : public Cloneable<Master5, BoardController<Master5, 5, int, false>> {
 public:
  static constexpr Vec2 kFirstCircle{0, 0};
  static constexpr int kScanBound = 3;
  static bool GameEnded;
};

}  // namespace vintrel
