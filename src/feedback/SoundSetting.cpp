#include "feedback/SoundSetting.h"

#include "platform/services/SettingsStore.h"

namespace vintrel {

bool SoundOn(const SettingsStore& settings) {
  // A key never written reads 0, which here must mean on: look for the key itself.
  const auto entries = settings.Entries();
  const auto it = entries.find(kSoundKey);
  return it == entries.end() || it->second != 0;
}

}  // namespace vintrel
