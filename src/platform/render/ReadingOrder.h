#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace vintrel {

class Scene;
class ScreenMapping;
struct Button;
struct ScreenText;
struct WorldText;

// What the screen shows a reader, where the draw list shows it (window pixels from the top left,
// a button at its target size): an active button, or a text that is no button's caption.
struct PlacedItem {
  const Button* button = nullptr;
  const ScreenText* screenText = nullptr;
  const WorldText* worldText = nullptr;  // drawn in the world: a piece's number
  std::uint64_t id = 0;                  // its object's
  Vec2 centre, size;
  int row = 0;  // of the reading order, from the top
};

// The screen's buttons and texts in reading order: rows from the top, left to right within a row.
std::vector<PlacedItem> ScreenInReadingOrder(const Scene& scene, const ScreenMapping& mapping);
// The buttons alone, in the same order: the focus ring's.
std::vector<PlacedItem> ButtonsInReadingOrder(const Scene& scene, const ScreenMapping& mapping);
// The button after (or before) object `from` in `order`, round and round; the first (or last)
// when `from` is not among them; 0 when there is none.
std::uint64_t NextInReadingOrder(const std::vector<PlacedItem>& order, std::uint64_t from, bool backwards);

}  // namespace vintrel
