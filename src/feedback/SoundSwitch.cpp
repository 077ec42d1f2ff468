#include "feedback/SoundSwitch.h"

#include "feedback/SoundSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/services/SettingsStore.h"
#include "scenes/Palette.h"

namespace vintrel {

namespace {
// The font has no loudspeaker: a cone with a sound wave, and the cone crossed out.
const Picture kSoundOn{"sound", "\u25C0)", 0.5f};
const Picture kSoundOff{"silent", "\u25C0\u2715", 0.5f};
}  // namespace

void BuildSoundButton(Scene& scene, GameObject& panel) {
  GameObject& o = scene.CreateAdded("SoundButton", &panel);
  o.AddComponent<ScreenRect>(ScreenRect{{0, 1}, {110, -110}, {130, 130}});
  auto& image = o.AddComponent<ScreenImage>();
  image.color = palette::kButton;  // the menu's plain buttons, a light glyph on both themes
  image.cornerRadius = 65;
  auto& sound = o.AddComponent<SoundSwitch>();
  sound.icon = &image;
  sound.on = kSoundOn;
  sound.off = kSoundOff;
  sound.onColor = palette::kInk;
  sound.offColor = {palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.55f};
  o.AddComponent<Button>().Bind(sound, &SoundSwitch::OnSoundSwitch, "OnSoundSwitch");
}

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
