#pragma once
#include <cstdint>
#include <string>

namespace vintrel {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
int RoundToInt(float value);

// Decimal text of a 32-bit integer, as the circles and labels show it.
std::string DecimalText(std::int32_t value);

}  // namespace vintrel
