// Dumps print numbers with std::to_chars natively and with printf in the browser build (its
// standard library has no float to_chars); replays compare dumps byte for byte across builds, so
// the printf path must print exactly what to_chars prints.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/Random.h"

namespace vintrel {
namespace {

// Gives the reference text: plain std::to_chars yields the shortest digits that read back to the
// same value of type T.
template <class T>
std::string ByToChars(T value) {
  // Enough for both types: the longest shortest form of a double, such as
  // -2.2250738585072014e-308, has 24 characters.
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  // to_chars writes no terminating null, so result.ptr marks the end.
  return std::string(digits, result.ptr);
}

// T stays float for floats: widened to double, 0.1f would need the digits 0.10000000149011612 to
// read back.
template <class T>
std::string ByPrintf(T value) {
  std::string out;
  AppendShortestByPrintf(out, value);
  return out;
}

// How many of `values` print differently, and the first few of them.
template <class T>
std::string Differences(const std::vector<T>& values) {
  std::size_t count = 0;
  std::string examples;
  for (const T v : values) {
    // Compares text, not values: -0.0 equals 0.0 as a number, but losing its sign still counts as
    // a difference.
    if (ByPrintf(v) == ByToChars(v)) continue;
    // ++count runs for each difference, so the total is complete although only the first five are
    // spelled out.
    if (++count <= 5) examples += " " + ByToChars(v) + " (printed as " + ByPrintf(v) + ")";
  }
  return count == 0 ? "" : std::to_string(count) + " differ:" + examples;
}

TEST(NumberText, DoublesPrintAsToCharsPrintsThem) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1,
                                -1,
                                5,
                                10,
                                200,
                                1000,
                                1e22,
                                1e23,
                                0.1,
                                0.0001,
                                0.001,
                                1.5,
                                2e-7,
                                123456789012345678901234.0,
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max()};
  for (int k = 0; k < 20000; ++k) values.push_back(static_cast<double>(k) / 60);  // frame times
  // Every power of two a double holds, from the smallest subnormal up. Below most of them the next
  // double is half as far away as above, an uneven case for picking the shortest digits.
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  Pcg32 bits(1);
  // Random bits reach all exponents about equally, where random values from a range would cluster
  // at its top ones.
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t raw = (static_cast<std::uint64_t>(bits.Next()) << 32) | bits.Next();
    double v;
    std::memcpy(&v, &raw, sizeof v);
    // An exponent field of all ones, about 1 pattern in 2048, means infinity or NaN and is left
    // out.
    if (std::isfinite(v)) values.push_back(v);
  }
  EXPECT_EQ(Differences(values), "");
}

TEST(NumberText, FloatsPrintAsToCharsPrintsThem) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.45f,
                               0.42f,
                               0.9f,
                               1.03f,
                               -2.5f,
                               100,
                               1e10f,
                               3e-5f,
                               16777216.0f,
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::max()};
  for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));
  for (int k = 0; k < 20000; ++k) values.push_back(0.42f + static_cast<float>(k) / 30);  // scale steps
  Pcg32 bits(2);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t raw = bits.Next();
    float v;
    std::memcpy(&v, &raw, sizeof v);
    // For float about 1 pattern in 256 is infinity or NaN.
    if (std::isfinite(v)) values.push_back(v);
  }
  EXPECT_EQ(Differences(values), "");
}

}  // namespace
}  // namespace vintrel
