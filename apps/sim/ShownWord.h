#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vintrel {

// A word of the script as an error line may show it: at most kShownChars of it, "..." after a cut,
// control bytes (NUL, escape, ...) as \xNN, so a bad line can neither flood nor garble the terminal.
inline constexpr std::size_t kShownChars = 80;
std::string ShownWord(std::string_view word);

}  // namespace vintrel
