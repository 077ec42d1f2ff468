#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/services/BestKeys.h"

namespace vintrel {

// The settings file's text: a first line "vintrel-settings 1", then one "key value" line per entry,
// each ending in '\n'. Values are decimal 32-bit integers.
using SettingsValues = std::map<std::string, int, std::less<>>;

// Keys are non-empty runs of A-Z, a-z, 0-9, '_', '.' and '-'; any other key could not be read back.
bool IsSettingsKey(std::string_view key);

// Keys that could not be read back are left out.
std::string FormatSettings(const SettingsValues& values);

struct ParsedSettings {
  SettingsValues values;  // every entry that could be read
  bool damaged = false;   // the text is not exactly what FormatSettings writes
};

// Reads what it can: a bad header, a junk line or a cut-off last line mark the text damaged but never
// hide the good lines around them. A value may stand between blanks and carry a '+' (a hand edit).
// Of a key's repeated lines the last counts, and of a best's the highest.
ParsedSettings ParseSettings(std::string_view text, const BestKeys& bests = BestKeys());

}  // namespace vintrel
