#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace vintrel {

// `value` without its fraction (towards zero), held to Int's range: a float beyond it (a place far
// off the board, a huge size) reads as the nearest end, NaN as 0. A plain cast would be undefined.
template <class Int>
constexpr Int SaturatingCast(double value) {
  using Limits = std::numeric_limits<Int>;
  if (!(value == value)) return 0;
  // Exact as doubles: the lowest end (0 or minus a power of two) and one past the highest.
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max()) + 1.0) return Limits::max();
  return static_cast<Int>(value);
}

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0); saturated at the
// ends of int's range.
int RoundToInt(float value);

// Decimal text of a 32-bit integer, as the circles and labels show it.
std::string DecimalText(std::int32_t value);

// The same digits written into `buffer`, without a string.
using DigitBuffer = std::array<char, 12>;
std::string_view DecimalDigits(std::int32_t value, DigitBuffer& buffer);

}  // namespace vintrel
