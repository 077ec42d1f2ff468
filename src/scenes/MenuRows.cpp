#include "scenes/MenuRows.h"

namespace vintrel {

namespace {

// Reference pixels of the row's pieces side by side, from its left edge: the grid button (its
// caption within 80 % of it), the best (five digits at a readable size) and the Continue button.
struct Split {
  float width, grid, best, resume;
  float gap() const { return (width - grid - best - resume) / 2; }
  float gridMiddle() const { return -width / 2 + grid / 2; }
  float bestMiddle() const { return -width / 2 + grid + gap() + best / 2; }
  float resumeMiddle() const { return width / 2 - resume / 2; }
};
constexpr Split kTall{900, 340, 250, 290};
constexpr Split kWide{880, 320, 260, 280};
constexpr float kHeight = 170;

}  // namespace

MenuRow MenuRowPlaces(std::size_t row, bool kept) {
  const float y = kMenuRows[row], wideY = kWideMenuRows[row], x = kWideMenuColumn;
  constexpr Vec2 kTop{0.5f, 1}, kMiddle{0.5f, 0.5f};
  if (!kept) {
    constexpr float kBestRight = 280;  // right of the caption, clear of the button's end
    return {{kTop, {0, y}, {kTall.width, kHeight}, {kMiddle, {x, wideY}, {kWide.width, kHeight}}},
            {kTop, {kBestRight, y}, {280, 100}, {kMiddle, {x + kBestRight, wideY}, {280, 100}}},
            42,
            {}};
  }
  auto place = [&](float middle, float wideMiddle, float width, float wideWidth, float height) {
    return ScreenRect{
        kTop, {middle, y}, {width, height}, {kMiddle, {x + wideMiddle, wideY}, {wideWidth, height}}};
  };
  return {place(kTall.gridMiddle(), kWide.gridMiddle(), kTall.grid, kWide.grid, kHeight),
          place(kTall.bestMiddle(), kWide.bestMiddle(), kTall.best, kWide.best, 100), 38,
          place(kTall.resumeMiddle(), kWide.resumeMiddle(), kTall.resume, kWide.resume, kHeight)};
}

}  // namespace vintrel
