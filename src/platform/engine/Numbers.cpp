/*
 * Rounds floats to whole numbers and prints 32-bit integers in decimal, as a string or into the
 * caller's buffer.
 */
#include "platform/engine/Numbers.h"

#include <charconv>
#include <cmath>

namespace vintrel {

int RoundToInt(float value) {
  const double floor = std::floor(static_cast<double>(value));
  const double frac = static_cast<double>(value) - floor;
  double result = floor;
  // 2.5 has the even floor 2 and stays there; 3.5 has the odd floor 3 and becomes 4.
  if (frac > 0.5 || (frac == 0.5 && std::fmod(floor, 2.0) != 0.0)) result = floor + 1.0;
  return SaturatingCast<int>(result);
}

std::string DecimalText(std::int32_t value) {
  return std::to_string(value);
}

std::string_view DecimalDigits(std::int32_t value, DigitBuffer& buffer) {
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

}  // namespace vintrel
