#include "platform/engine/RoundTrip.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace vintrel {

namespace {

// A whole number of any size, 32-bit limbs, least significant first, none of them leading zeros.
class Whole {
 public:
  explicit Whole(std::uint64_t v) {
    for (; v != 0; v >>= 32) limbs_.push_back(static_cast<std::uint32_t>(v));
  }
  void Times(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * m + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  void TimesTenTo(int n) {
    for (; n >= 9; n -= 9) Times(1000000000);
    for (; n > 0; --n) Times(10);
  }
  void TimesTwoTo(int n) {
    for (; n >= 31; n -= 31) Times(1u << 31);
    if (n > 0) Times(1u << n);
  }
  // Below zero, zero or above zero as a is less than, equal to or more than b.
  friend int Compare(const Whole& a, const Whole& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// n * 2^exponent.
struct Binary {
  std::uint64_t n = 0;
  int exponent = 0;
};

Binary BinaryOf(double x) {
  int e = 0;
  const double fraction = std::frexp(x, &e);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 53)), e - 53};
}

// a and b (b > a >= 0, neighbours) over a common exponent, and that exponent.
int Common(Binary& a, Binary& b) {
  if (a.n == 0) return b.exponent;
  const int common = std::min(a.exponent, b.exponent);
  a.n <<= a.exponent - common;
  b.n <<= b.exponent - common;
  return common;
}

// Halfway between neighbours a < b; past the largest value (b infinite), as far above a as the
// value below it is below.
Binary Halfway(double below, double a, double b) {
  Binary x = BinaryOf(a);
  if (std::isinf(b)) {
    Binary under = BinaryOf(below);
    const int common = Common(under, x);
    return {3 * x.n - under.n, common - 1};
  }
  Binary y = BinaryOf(b);
  const int common = Common(x, y);
  return {x.n + y.n, common - 1};
}

// The sign of digits * 10^tens - h.
int Compare(std::uint64_t digits, int tens, const Binary& h) {
  Whole left(digits), right(h.n);
  if (tens >= 0) {
    left.TimesTenTo(tens);
  } else {
    right.TimesTenTo(-tens);
  }
  if (h.exponent >= 0) {
    right.TimesTwoTo(h.exponent);
  } else {
    left.TimesTwoTo(-h.exponent);
  }
  return Compare(left, right);
}

template <class T, class Bits>
bool RoundTripsAs(std::string_view text, T value) {
  const bool negative = !text.empty() && text.front() == '-';
  std::uint64_t digits = 0;
  int decimals = 0;
  bool point = false;
  std::size_t at = negative ? 1 : 0;
  for (; at < text.size() && text[at] != 'e'; ++at) {
    if (text[at] == '.') {
      point = true;
    } else {
      digits = digits * 10 + static_cast<std::uint64_t>(text[at] - '0');
      decimals += point ? 1 : 0;
    }
  }
  int exponent = 0;
  if (at + 1 < text.size()) {
    const char* from = text.data() + at + 1 + (text[at + 1] == '+' ? 1 : 0);
    std::from_chars(from, text.data() + text.size(), exponent);
  }
  if (value == 0 || digits == 0) return value == 0 && digits == 0;
  if (negative != std::signbit(value)) return false;
  const T v = std::abs(value);
  const T below = std::nextafter(v, T(0));
  const T above = std::nextafter(v, std::numeric_limits<T>::infinity());
  const int tens = exponent - decimals;
  // Most texts tried are plainly off by more than the rounding, and a float's rounding is far
  // wider than a double's error: worked out in doubles, those are told apart at once.
  const double power = std::pow(10.0, tens), near = static_cast<double>(digits) * power;
  if (std::isnormal(v) && std::isnormal(power) && std::isnormal(near)) {
    const double off = std::abs(near - static_cast<double>(v));
    if (off > (sizeof(T) == sizeof(float) ? 1e-6 : 1e-14) * static_cast<double>(v)) return false;
    if (sizeof(T) == sizeof(float) && off < 0.25 * static_cast<double>(std::min(v - below, above - v)))
      return true;
  }
  const int low = Compare(digits, tens, Halfway(0, below, v));
  const int high = Compare(digits, tens, Halfway(below, v, above));
  Bits bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const bool even = (bits & 1) == 0;
  return (low > 0 || (low == 0 && even)) && (high < 0 || (high == 0 && even));
}

}  // namespace

bool RoundTrips(std::string_view scientific, float value) {
  return RoundTripsAs<float, std::uint32_t>(scientific, value);
}

bool RoundTrips(std::string_view scientific, double value) {
  return RoundTripsAs<double, std::uint64_t>(scientific, value);
}

}  // namespace vintrel
