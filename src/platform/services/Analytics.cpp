#include "platform/services/Analytics.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vintrel {
namespace {

void AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20) {
      out += "\\u00";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// The shortest digits that read back as the same float; 5 prints as 5. JSON has no NaN or infinity.
void AppendNumber(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char digits[32];
#if defined(__cpp_lib_to_chars)
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
#else
  // The browser's standard library cannot print floats with to_chars yet: take the fewest %g digits
  // that read back. Its locale is always "C", so the decimal point is a point.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(digits, nullptr) == value) break;
  }
  out += digits;
#endif
}

}  // namespace

std::string AnalyticsEventJson(const AnalyticsEvent& event) {
  std::string json = "{\"event\":";
  json += event.kind == AnalyticsEvent::Kind::Start ? "\"start\"" : "\"finish\"";
  json += ",\"level\":";
  AppendString(json, event.level);
  if (event.kind == AnalyticsEvent::Kind::Finish) {
    json += ",\"completed\":";
    json += event.completed ? "true" : "false";
    json += ",\"score\":";
    AppendNumber(json, event.score);
  }
  json.push_back('}');
  return json;
}

void RecordingAnalytics::GameStart(std::string_view level) {
  events_.push_back({AnalyticsEvent::Kind::Start, std::string(level), false, 0});
}

void RecordingAnalytics::GameFinish(std::string_view level, bool completed, float score) {
  events_.push_back({AnalyticsEvent::Kind::Finish, std::string(level), completed, score});
}

}  // namespace vintrel
