#pragma once
#include <string>
#include <string_view>

namespace vintrel {

// Java strings are UTF-16; the game's are UTF-8. JNI's own "UTF" calls use a modified UTF-8 that
// differs for characters outside the BMP (emoji), so the bridge converts itself.

// Bytes that are not UTF-8 become U+FFFD, one per byte that cannot start a character.
std::u16string Utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace vintrel
