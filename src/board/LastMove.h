#pragma once
#include <cstdint>

#include "platform/engine/FrameClock.h"

namespace vintrel {

enum class Direction : std::uint8_t { Left, Right, Up, Down };

// What the board's latest move did, kept for the feedback (sounds, nudges): not part of the game's
// state and never dumped.
struct LastMove {
  FrameNo frame = 0;  // the logic frame it was made in; 0 for no move yet
  Direction direction = Direction::Left;
  bool moved = false;    // the slide moved a circle
  bool entered = false;  // a circle entered on the far edge
};

}  // namespace vintrel
