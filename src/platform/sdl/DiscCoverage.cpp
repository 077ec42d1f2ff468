/*
 * Measures how much of each pixel a disc covers by counting the sample points inside it, then
 * mirrors the result into the other quadrants.
 */
#include "platform/sdl/DiscCoverage.h"

#include <algorithm>

namespace vintrel {

std::vector<std::uint8_t> DiscCoverage(int size, int samples) {
  if (size <= 0) return {};
  samples = std::max(samples, 1);
  const auto n = static_cast<std::size_t>(size);
  std::vector<std::uint8_t> out(n * n);
  const double r = size / 2.0;
  const double step = 1.0 / samples;
  const int total = samples * samples;
  // One quadrant is measured; the disc's symmetry gives the other three.
  const int half = (size + 1) / 2;
  for (int y = 0; y < half; ++y) {
    for (int x = 0; x < half; ++x) {
      int inside = 0;
      for (int sy = 0; sy < samples; ++sy) {
        const double dy = y + (sy + 0.5) * step - r;
        for (int sx = 0; sx < samples; ++sx) {
          const double dx = x + (sx + 0.5) * step - r;
          if (dx * dx + dy * dy <= r * r) ++inside;
        }
      }
      // Half of total is added to round to nearest. Size 2 with 2 samples has 3 of 4 points
      // inside: (765 + 2) / 4 = 191.
      const auto value = static_cast<std::uint8_t>((inside * 255 + total / 2) / total);
      const auto mx = static_cast<std::size_t>(size - 1 - x);
      const auto my = static_cast<std::size_t>(size - 1 - y);
      const auto ux = static_cast<std::size_t>(x);
      const auto uy = static_cast<std::size_t>(y);
      out[uy * n + ux] = value;
      out[uy * n + mx] = value;
      out[my * n + ux] = value;
      out[my * n + mx] = value;
    }
  }
  return out;
}

}  // namespace vintrel
