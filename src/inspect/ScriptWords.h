#pragma once
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vintrel {

// The words of one line of a vintrel-sim script: split at spaces and tabs, nothing from a '#' on.
std::vector<std::string_view> ScriptWords(std::string_view line);

// A word of the script as an error line may show it: at most kShownChars of it, "..." after a cut,
// control bytes (NUL, escape, ...) as \xNN, so a bad line can neither flood nor garble the terminal.
inline constexpr std::size_t kShownChars = 80;
std::string ShownWord(std::string_view word);

// A script's number, the whole word and nothing else; floats are finite.
template <class T>
bool ScriptNumber(std::string_view s, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    // Not every standard library reads floats with from_chars yet (the browser's does not).
    const std::string text(s);
    if (text.empty() || text.front() == ' ') return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    value = static_cast<T>(v);
    return std::isfinite(value);
  } else {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && ptr == s.data() + s.size();
  }
}

}  // namespace vintrel
