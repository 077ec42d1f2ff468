#include "feedback/SoundSwitch.h"

#include "feedback/SoundSetting.h"
#include "platform/engine/Engine.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

void SoundSwitch::OnSoundSwitch() {
  SettingsStore& settings = services().settings;
  settings.SetInt(kSoundKey, SoundOn(settings) ? 0 : 1);
  Show();
}

void SoundSwitch::Show() {
  if (icon == nullptr) return;
  const bool sound = SoundOn(services().settings);
  icon->picture = sound ? on : off;
  icon->pictureColor = sound ? onColor : offColor;
}

}  // namespace vintrel
