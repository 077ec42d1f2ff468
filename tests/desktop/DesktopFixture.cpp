/*
 * Compares pixels read back from a canvas with expected colours, channel by channel and without
 * alpha, and counts the matching or distinct pixels of a picture.
 */
#include "DesktopFixture.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "platform/sdl/Painter.h"

namespace vintrel::testing {

bool Near(Rgba p, Color c, int tolerance) {
  return std::abs(p.r - ToByte(c.r)) <= tolerance && std::abs(p.g - ToByte(c.g)) <= tolerance &&
         std::abs(p.b - ToByte(c.b)) <= tolerance;
}

::testing::AssertionResult ColorIs(Rgba p, Color c, int tolerance) {
  if (Near(p, c, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not (" << int{ToByte(c.r)} << ", "
         << int{ToByte(c.g)} << ", " << int{ToByte(c.b)} << ") within " << tolerance;
}

int Picture::Count(Color color, int x0, int y0, int x1, int y1, int tolerance) const {
  int n = 0;
  // Clipping to the picture keeps At, which indexes the array directly, within range; a rectangle
  // wholly outside counts 0.
  for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x)
      n += Near(At(x, y), color, tolerance) ? 1 : 0;
  }
  return n;
}

int Picture::DistinctColors() const {
  std::unordered_set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
    // Red, green and blue packed into one number are the key: (255, 0, 0) becomes 0xFF0000, and
    // pixels that differ only in alpha count once.
    seen.insert((std::uint32_t{pixels_[i]} << 16) | (std::uint32_t{pixels_[i + 1]} << 8) | pixels_[i + 2]);
  }
  return static_cast<int>(seen.size());
}

}  // namespace vintrel::testing
