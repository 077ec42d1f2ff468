#include "platform/engine/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/engine/RoundTrip.h"

namespace vintrel {

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          // By hand, not with snprintf: the page's build then links no printf at all.
          constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void JsonWriter::Separate() {
  if (needComma_) out_ += ',';
  needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  out_ += '{';
  needComma_ = false;
  return *this;
}
JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  needComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::BeginArray() {
  Separate();
  out_ += '[';
  needComma_ = false;
  return *this;
}
JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  needComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::Key(std::string_view key) {
  Separate();
  AppendJsonString(out_, key);
  out_ += ':';
  needComma_ = false;
  return *this;
}
JsonWriter& JsonWriter::String(std::string_view text) {
  Separate();
  AppendJsonString(out_, text);
  return *this;
}
JsonWriter& JsonWriter::Int(std::int64_t value) {
  Separate();
  out_ += std::to_string(value);
  return *this;
}
namespace {

// `scientific` is printf's "%.*e" text of `value`, "-d.ddde+XX": the same digits without exponent.
// A whole number is written out in full, as to_chars does, not as its digits padded with zeros.
std::string Plain(std::string_view scientific, double value) {
  const std::size_t e = scientific.find('e');
  const bool negative = scientific.front() == '-';
  std::string digits;
  for (const char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  const int count = static_cast<int>(digits.size());
  if (exponent >= count - 1) {
    char whole[320];
    std::snprintf(whole, sizeof whole, "%.0f", value);
    return whole;
  }
  std::string plain = negative ? "-" : "";
  if (exponent >= 0) {
    plain += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return plain;
}

// printf's "%.*e" text with its last digit one up or down (`step`), same digit count.
std::string Nudge(std::string_view scientific, int step) {
  const std::size_t e = scientific.find('e');
  const bool negative = scientific.front() == '-';
  std::string digits;
  for (const char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  const std::size_t count = digits.size();
  std::string moved = std::to_string(std::stoull(digits) + static_cast<unsigned long long>(step));
  if (moved.size() > count) {  // 9.99 up: 1.00 of the next power of ten
    moved.pop_back();
    ++exponent;
  } else if (moved.size() < count) {  // 1.00 down: 9.99 of the power below
    moved += '9';
    --exponent;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%s%c%s%se%c%02d", negative ? "-" : "", moved[0], count > 1 ? "." : "",
                moved.c_str() + 1, exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return text;
}

template <class T>
void ShortestByPrintf(std::string& out, T value) {
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  std::string scientific;
  for (int decimals = 0; decimals < kMaxDigits; ++decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", decimals, static_cast<double>(value));
    scientific = text;
    if (RoundTrips(scientific, value)) break;
    // Next to a power of two the values read back as it lie mostly on one side of it, so the
    // nearest few digits may miss while their neighbour on the other side does not.
    if (value != 0 && decimals > 0) {
      const std::string up = Nudge(scientific, 1), down = Nudge(scientific, -1);
      if (RoundTrips(up, value) || RoundTrips(down, value)) {
        scientific = RoundTrips(up, value) ? up : down;
        break;
      }
    }
  }
  const std::string plain = Plain(scientific, static_cast<double>(value));
  out += plain.size() <= scientific.size() ? plain : scientific;
}

// The shortest digits that read back as the same value; 5 prints as 5.
template <class T>
void AppendShortest(std::string& out, T value) {
#if defined(__cpp_lib_to_chars)
  char digits[40];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
#else
  // The browser's standard library cannot print floats with to_chars yet. Its locale is always
  // "C", so the decimal point is a point.
  ShortestByPrintf(out, value);
#endif
}

}  // namespace

void AppendShortestByPrintf(std::string& out, float value) {
  ShortestByPrintf(out, value);
}
void AppendShortestByPrintf(std::string& out, double value) {
  ShortestByPrintf(out, value);
}

void AppendJsonNumber(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";  // JSON has no NaN or infinity
    return;
  }
  AppendShortest(out, value);
}

void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  AppendShortest(out, value);
}

JsonWriter& JsonWriter::Float(float value) {
  Separate();
  AppendJsonNumber(out_, value);
  return *this;
}
JsonWriter& JsonWriter::Double(double value) {
  Separate();
  AppendJsonNumber(out_, value);
  return *this;
}
JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
  return *this;
}
JsonWriter& JsonWriter::Null() {
  Separate();
  out_ += "null";
  return *this;
}
JsonWriter& JsonWriter::Vec(Vec3 v) {
  return BeginArray().Float(v.x).Float(v.y).Float(v.z).EndArray();
}
JsonWriter& JsonWriter::Rgba(Color c) {
  return BeginArray().Float(c.r).Float(c.g).Float(c.b).Float(c.a).EndArray();
}
JsonWriter& JsonWriter::Raw(std::string_view json) {
  Separate();
  out_ += json;
  return *this;
}

}  // namespace vintrel
