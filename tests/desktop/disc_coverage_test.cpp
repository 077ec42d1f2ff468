/*
 * Checks the mask that DiscCoverage makes for a disc filling a square: one value per pixel, row by
 * row, from 0 outside to 255 inside, compared by symmetry, summed area and soft rim.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/sdl/DiscCoverage.h"

namespace vintrel {
namespace {

TEST(DiscCoverageTest, FullInsideEmptyOutsideAndTheRightArea) {
  for (int size : {1, 2, 7, 16, 64, 129}) {
    SCOPED_TRACE(size);
    const auto c = DiscCoverage(size, 6);
    ASSERT_EQ(c.size(), static_cast<std::size_t>(size * size));
    const auto at = [&](int x, int y) { return static_cast<int>(c[static_cast<std::size_t>(y * size + x)]); };
    double sum = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        sum += at(x, y) / 255.0;
        // Symmetric about both axes and the diagonal.
        EXPECT_EQ(at(x, y), at(size - 1 - x, y));
        EXPECT_EQ(at(x, y), at(x, size - 1 - y));
        EXPECT_EQ(at(x, y), at(y, x));
      }
    }
    const double r = size / 2.0;
    // The fixed 0.3 gives tiny discs room: at size 2, r is 1 and the sum may miss pi by 0.32.
    EXPECT_NEAR(sum, std::numbers::pi * r * r, 0.02 * r * r + 0.3);
    // At sizes 1 and 2 the rim crosses every pixel, so none is full or empty.
    if (size >= 7) {
      EXPECT_EQ(at(size / 2, size / 2), 255);
      EXPECT_EQ(at(0, 0), 0);
      // The edge is soft: pixels on the rim are covered part way.
      int partial = 0;
      for (int v : c) partial += v > 0 && v < 255 ? 1 : 0;
      EXPECT_GE(partial, 2 * size);
    }
  }
  EXPECT_TRUE(DiscCoverage(0, 6).empty());
}

}  // namespace
}  // namespace vintrel
