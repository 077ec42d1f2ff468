#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace vintrel {

class Scene;
class ScreenMapping;
struct Button;

// An active button where the draw list shows it (window pixels from the top left, its target
// size), in reading order: rows from the top, left to right within a row.
struct PlacedButton {
  const Button* button = nullptr;
  std::uint64_t id = 0;  // its object's
  Vec2 centre, size;
  int row = 0;  // of the reading order, from the top
};
std::vector<PlacedButton> ButtonsInReadingOrder(const Scene& scene, const ScreenMapping& mapping);
// The button after (or before) object `from` in `order`, round and round; the first (or last)
// when `from` is not among them; 0 when there is none.
std::uint64_t NextInReadingOrder(const std::vector<PlacedButton>& order, std::uint64_t from, bool backwards);

}  // namespace vintrel
