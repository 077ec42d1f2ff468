/*
 * Adds best-score labels to the menu and a share button to the end message, both made through
 * ui::AddedElement.
 */
#include "scenes/Added.h"

#include <string>

#include "game/RateShare.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "platform/services/SettingsStore.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace vintrel {

void AddMenuBest(Scene& scene, GameObject& panel, int n, float row) {
  // One string serves as both the settings key and the label object's name: "HighScore3" for n =
  // 3.
  const std::string key = "HighScore" + DecimalText(n);
  const int best = scene.engine().services().settings.GetInt(key);
  if (best <= 0) return;
  auto& label = ui::AddedElement(scene, &panel, key, ui::Place{{0.5f, 1}, {225, row}, {150, 80}})
                    .AddComponent<ScreenText>();
  label.text = "BEST " + DecimalText(best);
  label.fontSize = 40;
  label.color = palette::kNumber;
}

void AddEndShareButton(Scene& scene, GameObject& endMsg) {
  GameObject& o =
      ui::AddedElement(scene, &endMsg, "EndShareButton", ui::Place{{0.5f, 0}, {440, 190}, {180, 180}});
  auto& image = o.AddComponent<ScreenImage>();
  image.color = palette::kButton;
  // Half of the 180 side, which makes the button round.
  image.cornerRadius = 90;
  auto& caption = o.AddComponent<ScreenText>();
  caption.text = "\u27A6";
  caption.fontSize = 84;
  caption.color = palette::kInk;
  // The button needs a RateShare to call, so one is put on its own object.
  auto& share = o.AddComponent<RateShare>();
  o.AddComponent<Button>().Bind(share, &RateShare::OnAndroidTextSharingClick, "OnAndroidTextSharingClick");
}

}  // namespace vintrel
