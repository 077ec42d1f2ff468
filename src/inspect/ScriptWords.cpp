/*
 * Cuts script lines into words without copying, so the words are valid only while the caller's
 * line is, and makes words printable.
 */
#include "inspect/ScriptWords.h"

namespace vintrel {

std::vector<std::string_view> ScriptWords(std::string_view line) {
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    // Blanks at the end of the line leave j equal to i, and no empty word is added.
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

std::string ShownWord(std::string_view word) {
  const bool cut = word.size() > kShownChars;
  if (cut) word = word.substr(0, kShownChars);
  std::string shown;
  for (const char c : word) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and wrongly count as
    // control bytes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    } else {
      shown += c;
    }
  }
  if (cut) shown += "...";
  return shown;
}

}  // namespace vintrel
