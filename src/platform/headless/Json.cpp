/*
 * Builds JSON text by appending to one string. Each value or key first calls Separate, which
 * writes a comma if needComma_ is set and then sets it; opening a container or writing a key
 * clears the flag again, so that what follows gets no comma. Nesting is not tracked, so the caller
 * has to pair the Begin and End calls and put a key before each value in an object.
 */
#include "platform/headless/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vintrel {

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    // As a signed char, a UTF-8 byte above 0x7F would be negative and pass the control character
    // test below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void JsonWriter::Separate() {
  // BeginArray, Int(1), Int(2), EndArray gives [1,2]: only the second number finds the flag set.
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
  // Set even after an empty container, since the container itself is a value that the next one
  // must be parted from.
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
JsonWriter& JsonWriter::Float(float value) {
  // Checked before Separate, because Null calls it too and a second call would add a stray comma.
  if (!std::isfinite(value)) return Null();  // JSON has no infinities
  Separate();
  char buf[32];
  // The float overload keeps 0.1f as 0.1; widened to double it would print many more digits.
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, r.ptr);
  return *this;
}
JsonWriter& JsonWriter::Double(double value) {
  if (!std::isfinite(value)) return Null();
  Separate();
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, r.ptr);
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
JsonWriter& JsonWriter::Vec(Vec3 v) { return BeginArray().Float(v.x).Float(v.y).Float(v.z).EndArray(); }
JsonWriter& JsonWriter::Rgba(Color c) { return BeginArray().Float(c.r).Float(c.g).Float(c.b).Float(c.a).EndArray(); }
JsonWriter& JsonWriter::Raw(std::string_view json) {
  Separate();
  out_ += json;
  return *this;
}

}  // namespace vintrel
