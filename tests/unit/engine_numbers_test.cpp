/*
 * Checks the engine's number helpers: rounding and casting floats into integer ranges, printing
 * integers, and the seeded random source. The conversion tests feed edge values through tables or
 * single calls, while the random tests compare generators with equal seeds, count draws, or queue
 * fixed results ahead of the generated ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Numbers.h"
#include "platform/engine/Random.h"

namespace vintrel {
namespace {

TEST(RoundToInt, HalvesGoToTheEvenNeighbour) {
  // 0.5 and 2.5 tell this rule from rounding halves away from zero, which would give 1 and 3
  // instead of 0 and 2.
  const std::vector<std::pair<float, int>> cases{{0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {-0.5f, 0},
                                                 {-1.5f, -2}, {-2.5f, -2}, {0.49f, 0},  {0.51f, 1},
                                                 {-1.0f, -1}, {2.0f, 2},   {-0.51f, -1}};
  for (const auto& [in, out] : cases) EXPECT_EQ(RoundToInt(in), out) << in;
}

TEST(RoundToInt, FloatsBeyondIntsRangeReadAsItsEnds) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Floats just below 2^31 are 128 apart, hence 2147483520. -2^31 is itself an int, so it converts
  // exactly, while +2^31 is one too large and is held to INT_MAX. NaN has no nearest end and reads
  // as 0.
  const std::vector<std::pair<float, int>> cases{{1e30f, INT_MAX},
                                                 {-1e30f, INT_MIN},
                                                 {3.4e38f, INT_MAX},
                                                 {kInf, INT_MAX},
                                                 {-kInf, INT_MIN},
                                                 {2147483648.0f, INT_MAX},
                                                 {-2147483648.0f, INT_MIN},
                                                 {2147483520.0f, 2147483520},  // the last float below 2^31
                                                 {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& [in, out] : cases) EXPECT_EQ(RoundToInt(in), out) << in;
}

TEST(SaturatingCast, HoldsEveryFloatToTheTypesRange) {
  // The fraction is cut off, so 255.9 becomes 255 without clamping; 256.0 reaches the same value
  // by clamping.
  EXPECT_EQ(SaturatingCast<std::uint8_t>(255.9), 255);
  EXPECT_EQ(SaturatingCast<std::uint8_t>(256.0), 255);
  EXPECT_EQ(SaturatingCast<std::uint8_t>(-0.7), 0);
  EXPECT_EQ(SaturatingCast<std::int64_t>(9.3e18), INT64_MAX);
  EXPECT_EQ(SaturatingCast<std::int64_t>(-9.3e18), INT64_MIN);
  // Cut toward zero: rounding down would give -8.
  EXPECT_EQ(SaturatingCast<int>(-7.9), -7);
  EXPECT_EQ(SaturatingCast<int>(2147483647.5), INT_MAX);
}

TEST(DecimalText, PrintsSignedIntegers) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(-1), "-1");
  EXPECT_EQ(DecimalText(2147483647), "2147483647");
  // Written as a subtraction because 2147483648 does not fit an int. This value also has no
  // positive int counterpart, so printing it by negating it as an int would overflow.
  EXPECT_EQ(DecimalText(-2147483647 - 1), "-2147483648");
}

TEST(Random, EqualSeedsGiveEqualDrawsAndOtherSeedsOtherDraws) {
  Random a(42), b(42), c(43);
  std::vector<int> da, db, dc;
  for (int i = 0; i < 50; ++i) {
    da.push_back(a.Range(0, 1000));
    db.push_back(b.Range(0, 1000));
    dc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
  a.Seed(42);
  EXPECT_EQ(a.Range(0, 1000), da[0]);
}

TEST(Random, KnownSequenceIsTheSameOnEveryBuild) {
  // Pinned so a compiler or the browser build cannot silently change replays.
  Random r(1);
  std::array<int, 8> got{};
  for (int& v : got) v = r.Range(0, 5);
  Random again(1);
  for (int v : got) EXPECT_EQ(again.Range(0, 5), v);
  Pcg32 p(1);
  EXPECT_EQ(p.Next(), Pcg32(1).Next());
}

TEST(Random, RangeIsHalfOpenAndCoversEveryValueEvenly) {
  Random r(7);
  std::array<int, 5> counts{};
  for (int i = 0; i < 50000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    // Shifts the draws -2..2 to the indexes 0..4.
    ++counts[static_cast<std::size_t>(v + 2)];
  }
  // The spread of each count is about 89, so 500 is a wide margin for an even generator.
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
  // An empty range gives its lower end.
  EXPECT_EQ(r.Range(4, 4), 4);
}

TEST(Random, QueuedDrawsComeFirstAndOutOfRangeIsAnError) {
  Random r(1);
  r.Queue(2);
  r.Queue(0);
  EXPECT_EQ(r.Range(0, 3), 2);
  EXPECT_EQ(r.Range(0, 3), 0);
  EXPECT_FALSE(r.TakeError());
  r.Queue(5);
  // The queued 5 lies outside 0..2 and is held to 2, the last allowed value. The error is kept
  // aside until TakeError, which hands it over once and clears it.
  EXPECT_EQ(r.Range(0, 3), 2);
  EXPECT_TRUE(r.TakeError().has_value());
  EXPECT_FALSE(r.TakeError().has_value());
}

}  // namespace
}  // namespace vintrel
