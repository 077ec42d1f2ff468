#include "platform/services/SettingsText.h"

#include <charconv>
#include <climits>

namespace vintrel {
namespace {

static_assert(sizeof(int) * CHAR_BIT == 32, "settings values are 32-bit integers");

constexpr std::string_view kHeader = "vintrel-settings 1";
constexpr std::string_view kHeaderName = "vintrel-settings ";

bool IsKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '-';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The number a hand edit may frame with blanks or mark with a '+'.
bool ReadNumber(std::string_view text, int& value) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// Adds the entry on `line` and says whether there was one.
bool ReadEntry(std::string_view line, SettingsValues& values, const BestKeys& bests, bool& duplicate) {
  const auto blank = line.find_first_of(" \t");
  if (blank == std::string_view::npos) return false;
  const auto key = line.substr(0, blank);
  int value = 0;
  if (!IsSettingsKey(key) || !ReadNumber(line.substr(blank + 1), value)) return false;
  // A repeated key is never written by us: the later line wins, as it would in a hand-edited file,
  // but a best never goes down by it.
  duplicate = values.contains(key);
  if (duplicate && !bests.Has(key)) values.erase(values.find(key));
  bests.Write(values, key, value);
  return true;
}

}  // namespace

bool IsSettingsKey(std::string_view key) {
  if (key.empty()) return false;
  for (const char c : key) {
    if (!IsKeyChar(c)) return false;
  }
  return true;
}

std::string FormatSettings(const SettingsValues& values) {
  std::string text(kHeader);
  text.push_back('\n');
  for (const auto& [key, value] : values) {
    if (!IsSettingsKey(key)) continue;
    text += key;
    text.push_back(' ');
    text += std::to_string(value);
    text.push_back('\n');
  }
  return text;
}

ParsedSettings ParseSettings(std::string_view text, const BestKeys& bests) {
  ParsedSettings parsed;
  if (text.empty()) parsed.damaged = true;  // not even a header
  bool first = true;
  while (!text.empty()) {
    auto end = text.find('\n');
    if (end == std::string_view::npos) {
      parsed.damaged = true;  // the last line lost its end: it may be cut short, but it is all we have
      end = text.size();
    }
    auto line = text.substr(0, end);
    text.remove_prefix(end == text.size() ? end : end + 1);
    // Carriage returns come from editors, not from us: read past them.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      parsed.damaged = true;
    }
    if (first) {
      first = false;
      if (line == kHeader) continue;
      parsed.damaged = true;
      // Another version's header is no entry; any other first line may be one whose header was lost.
      if (line.starts_with(kHeaderName)) continue;
    }
    bool duplicate = false;
    if (!ReadEntry(line, parsed.values, bests, duplicate) || duplicate) parsed.damaged = true;
  }
  return parsed;
}

}  // namespace vintrel
