#pragma once

namespace vintrel {

// What the front ends tell the player, once a run, when the settings (and with them the best
// scores) cannot be kept beyond it.
inline constexpr const char* kScoresNotSavedNotice = "Scores can't be saved on this device";

}  // namespace vintrel
