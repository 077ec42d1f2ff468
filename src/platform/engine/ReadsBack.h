#pragma once
#include <string_view>

namespace vintrel {

// Whether printf's "%.*e" text of a number ("-d.ddde+XX", at most 17 digits) reads back as
// `value`: whether `value` is the nearest float (double) to it, ties to the even one, as strtof
// (strtod) rounds. Worked out exactly with whole numbers: the browser build would otherwise bring
// in the C library's strtod and its long double arithmetic, about 5 KB of the page's code.
bool ReadsBack(std::string_view scientific, float value);
bool ReadsBack(std::string_view scientific, double value);

}  // namespace vintrel
