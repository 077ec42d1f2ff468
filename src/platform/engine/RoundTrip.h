#pragma once
#include <string_view>

namespace vintrel {

// Whether printf's "%.*e" text of a number ("-d.ddde+XX", at most 17 digits) round-trips: whether
// `value` is the nearest float (double) to it, ties to the even one, as strtof (strtod) rounds.
// Worked out exactly with whole numbers: the browser build would otherwise bring in the C
// library's strtod and its long double arithmetic, about 5 KB of the page's code.
bool RoundTrips(std::string_view scientific, float value);
bool RoundTrips(std::string_view scientific, double value);

}  // namespace vintrel
