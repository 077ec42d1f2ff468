#pragma once
#include "circles/Blocks.h"
#include "platform/engine/Math.h"

namespace vintrel {

// A live circle of a kept game: its cell (board coordinates) and what it shows.
struct KeptCircle {
  Vec2 cell;
  CircleLook look;
};

}  // namespace vintrel
