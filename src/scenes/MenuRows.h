#pragma once
#include <cstddef>

#include "platform/render/Components.h"

namespace vintrel {

// The menu's rows of grid buttons, in reference pixels from the top, in the grid table's order: far
// enough apart that their buttons, grown to a finger's size on a short landscape screen, still do
// not touch.
inline constexpr float kMenuRows[] = {-840, -1105, -1370};
// The same rows on a landscape screen, from its middle, in the right-hand column at kWideMenuColumn.
inline constexpr float kWideMenuRows[] = {210, 20, -170};
inline constexpr float kWideMenuColumn = 330;

// Where row `row` puts its pieces. Without a kept game the grid button fills the row and its best
// sits on it, right of the caption; with one, the grid button, its best and the Continue button
// stand side by side in the same width, so the row keeps its edges.
struct MenuRow {
  ScreenRect grid;
  ScreenRect best;
  float bestFontSize = 42;
  ScreenRect resume;  // the Continue button, with a kept game only
};
MenuRow MenuRowPlaces(std::size_t row, bool kept);

}  // namespace vintrel
