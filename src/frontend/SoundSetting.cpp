#include "frontend/SoundSetting.h"

#include "platform/services/SettingsStore.h"

namespace vintrel {

bool SoundOn(const SettingsStore& settings) {
  // A key never written reads 0, which here must mean on: look for the key itself.
  for (const auto& [key, value] : settings.Entries()) {
    if (key == kSoundKey) return value != 0;
  }
  return true;
}

}  // namespace vintrel
