#pragma once
#include <string_view>

namespace vintrel {

class SettingsStore;

// The settings key of the menu's sound button: 1 sound and vibration on, 0 off; on when absent.
inline constexpr std::string_view kSoundKey = "sound";

bool SoundOn(const SettingsStore& settings);

}  // namespace vintrel
