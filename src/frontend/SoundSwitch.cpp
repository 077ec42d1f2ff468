/*
 * Turns the stored sound setting over and redraws the button from the settings, not from a copy of
 * its own. An absent key counts as on, so the first press ever stores 0.
 */
#include "frontend/SoundSwitch.h"

#include "frontend/SoundSetting.h"
#include "platform/engine/Engine.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

void SoundSwitch::OnSoundSwitch() {
  SettingsStore& settings = services().settings;
  settings.SetInt(kSoundKey, SoundOn(settings) ? 0 : 1);
  Show();
}

void SoundSwitch::Show() {
  const bool sound = SoundOn(services().settings);
  if (button != nullptr) button->label = sound ? "Sound on" : "Sound off";
  if (icon == nullptr) return;
  icon->icon = sound ? on : off;
  icon->iconColor = sound ? onColor : offColor;
}

}  // namespace vintrel
