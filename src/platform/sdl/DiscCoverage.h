#pragma once
#include <cstdint>
#include <vector>

namespace vintrel {

// Coverage (0..255) of a disc filling a size x size square, measured on samples x samples points
// per pixel, rows top down. Tinted per circle, it gives smooth edges on every renderer.
std::vector<std::uint8_t> DiscCoverage(int size, int samples);

}  // namespace vintrel
