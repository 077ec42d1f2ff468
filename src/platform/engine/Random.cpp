/*
 * Produces repeatable random numbers. Range hands out queued values first and draws from the
 * generator only when the queue is empty, so a queued draw leaves the generator's state untouched.
 */
#include "platform/engine/Random.h"

namespace vintrel {

void Pcg32::Seed(std::uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Pcg32::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + kInc;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined for this type, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  if (!queued_.empty()) {
    const int v = queued_.front();
    queued_.pop_front();
    if (v < lo || v >= hi) {
      if (!error_) {
        error_ = "queued draw " + std::to_string(v) + " is outside [" + std::to_string(lo) + ", " +
                 std::to_string(hi) + ")";
      }
      return v < lo ? lo : hi - 1;
    }
    return v;
  }
  // Rejection sampling keeps every value equally likely.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
  // For span 10 the limit is 6: draws 0 to 5 are repeated, and the 4294967290 values left divide
  // evenly by 10.
  const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;  // 2^32 mod span
  std::uint32_t r = pcg_.Next();
  while (r < limit) r = pcg_.Next();
  return static_cast<int>(static_cast<std::int64_t>(lo) + (r % span));
}

std::optional<std::string> Random::TakeError() {
  auto e = std::move(error_);
  // A moved-from optional still holds a value, so it is emptied explicitly.
  error_.reset();
  return e;
}

}  // namespace vintrel
