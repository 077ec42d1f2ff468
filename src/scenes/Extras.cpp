#include "scenes/Extras.h"

#include <string>

#include "frontend/SoundSwitch.h"
#include "game/GridModes.h"
#include "game/RateShare.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "platform/services/SettingsStore.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace vintrel {

void AddMenuBest(Scene& scene, GameObject& panel, const GridMode& mode, float row) {
  const int best = scene.engine().services().settings.GetInt(mode.bestKey);
  if (best <= 0) return;
  auto& label =
      ui::ExtraElement(scene, &panel, std::string(mode.bestKey), ScreenRect{{0.5f, 1}, {225, row}, {150, 80}})
          .AddComponent<ScreenText>();
  label.text = "BEST " + DecimalText(best);
  label.fontSize = 40;
  label.color = palette::kNumber;
}

void AddEndShareButton(Scene& scene, GameObject& endMsg) {
  GameObject& o =
      ui::ExtraElement(scene, &endMsg, "EndShareButton", ScreenRect{{0.5f, 0}, {440, 190}, {180, 180}});
  auto& image = o.AddComponent<ScreenImage>();
  image.color = palette::kButton;
  image.cornerRadius = 90;
  auto& caption = o.AddComponent<ScreenText>();
  caption.text = "\u27A6";
  caption.fontSize = 84;
  caption.color = palette::kInk;
  auto& share = o.AddComponent<RateShare>();
  auto& button = o.AddComponent<Button>();
  button.Bind(share, &RateShare::OnAndroidTextSharingClick, "OnAndroidTextSharingClick");
  button.label = "Share";
}

void AddSoundButton(Scene& scene, GameObject& panel) {
  GameObject& o = ui::ExtraElement(scene, &panel, "SoundButton", ScreenRect{{0, 1}, {110, -110}, {130, 130}});
  auto& image = o.AddComponent<ScreenImage>();
  image.color = palette::kButton;  // the menu's plain buttons, a light glyph on both themes
  image.cornerRadius = 65;
  auto& sound = o.AddComponent<SoundSwitch>();
  sound.icon = &image;
  // The font has no loudspeaker: a cone with a sound wave, and the cone crossed out.
  sound.on = {"sound", "\u25C0)", 0.5f};
  sound.off = {"silent", "\u25C0\u2715", 0.5f};
  sound.onColor = palette::kInk;
  sound.offColor = {palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.55f};
  auto& button = o.AddComponent<Button>();
  button.Bind(sound, &SoundSwitch::OnSoundSwitch, "OnSoundSwitch");
  sound.button = &button;
}

}  // namespace vintrel
