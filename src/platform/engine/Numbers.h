#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vintrel {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
int RoundToInt(float value);

// Decimal text of a 32-bit integer, as the circles and labels show it.
std::string DecimalText(std::int32_t value);

// The same digits written into `buffer`, without a string.
using DigitBuffer = std::array<char, 12>;
std::string_view DecimalDigits(std::int32_t value, DigitBuffer& buffer);

}  // namespace vintrel
