#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace vintrel {

// A small streaming JSON writer: commas are placed for the caller, floats print in their shortest
// form that reads back exactly.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  JsonWriter& Int(std::int64_t value);
  JsonWriter& Float(float value);
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();
  JsonWriter& Vec(Vec3 v);
  JsonWriter& Rgba(Color c);
  // Writes an already formed JSON value.
  JsonWriter& Raw(std::string_view json);

  const std::string& str() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  void Separate();
  std::string out_;
  bool needComma_ = false;
};

void AppendJsonString(std::string& out, std::string_view text);
// Shortest form that reads back exactly; null for NaN and infinities.
void AppendJsonNumber(std::string& out, float value);
void AppendJsonNumber(std::string& out, double value);

// What std::to_chars prints as a value's shortest form, made with printf instead, for standard
// libraries that cannot print floats with to_chars (the browser's): the fewest digits that read
// back, written plain or with an exponent, whichever is shorter (plain on a tie). Native tests
// hold it to to_chars, so both builds print the same dumps.
void AppendShortestByPrintf(std::string& out, float value);
void AppendShortestByPrintf(std::string& out, double value);

}  // namespace vintrel
