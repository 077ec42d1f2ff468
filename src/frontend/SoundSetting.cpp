#include "frontend/SoundSetting.h"

#include "platform/services/SettingsStore.h"

namespace vintrel {

bool SoundOn(const SettingsStore& settings) {
  // A key never written reads 0, which here must mean on.
  return settings.GetInt(kSoundKey) != 0 || !settings.Has(kSoundKey);
}

}  // namespace vintrel
