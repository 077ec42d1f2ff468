/*
 * Makes a script word printable by cutting it first and escaping it second, so the result can be
 * longer than kShownChars.
 */
#include "ShownWord.h"

namespace vintrel {

std::string ShownWord(std::string_view word) {
  const bool cut = word.size() > kShownChars;
  if (cut) word = word.substr(0, kShownChars);
  std::string shown;
  for (const char c : word) {
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and be taken for a control
    // byte.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      // Escape, 0x1b, becomes \x1b: the high four bits give 1, the low four give b.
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
