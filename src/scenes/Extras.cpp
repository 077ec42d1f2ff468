/*
 * Adds best labels, a share button, text plates and a sound button to scenes whose main objects
 * already exist, and refreshes the best labels later. Each piece is made through ui::ExtraElement
 * under a parent the caller passes in, and takes its visibility from it. ShowStoredBests finds the
 * labels again by object name, so the names given at building time are part of how the two steps
 * work together.
 */
#include "scenes/Extras.h"

#include <string>

#include "frontend/MenuController.h"
#include "frontend/SoundSwitch.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "game/RateShare.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "platform/services/SettingsStore.h"
#include "scenes/MenuRows.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace vintrel {

namespace {

std::string MenuBestText(int best) {
  return "BEST " + DecimalText(best);
}

}  // namespace

// The label's object is named after the grid's bestKey, which is how ShowStoredBests finds it
// again. `row` indexes both GridModes() and the menu row tables without a check, so it must be a
// valid row of both.
void AddMenuBest(Scene& scene, GameObject& panel, std::size_t row, bool kept) {
  const GridMode& mode = GridModes()[row];
  const int best = scene.engine().services().settings.GetInt(mode.bestKey);
  // No object is made for a best of zero, so a later refresh has to be able to create the label,
  // not just change its text.
  if (best <= 0) return;
  const MenuRow places = MenuRowPlaces(row, kept);
  auto& label =
      ui::ExtraElement(scene, &panel, std::string(mode.bestKey), places.best).AddComponent<ScreenText>();
  label.text = MenuBestText(best);
  label.fontSize = places.bestFontSize;
  label.color = palette::kNumber;
  // Beside a Continue button it stands on the background, in the theme's ink.
  GameObject* controller = kept ? scene.Find("MenuController") : nullptr;
  // Only a kept row looks the controller up. Otherwise the label sits on the grid button and keeps
  // the number colour set above.
  if (auto* menu = controller != nullptr ? controller->GetComponent<MenuController>() : nullptr) {
    label.color = menu->Ink();
    menu->onBackground.push_back(&label);
  }
}

// The GameManager object decides which scene is loaded: with it, only the game's own label is
// refreshed and the menu part is skipped. Does nothing when no scene is loaded.
void ShowStoredBests(Engine& engine) {
  Scene* scene = engine.scene();
  if (scene == nullptr) return;
  if (GameObject* manager = scene->Find("GameManager")) {
    if (auto* game = manager->GetComponent<GameMg>()) game->ShowStoredBest();
    return;
  }
  GameObject* panel = scene->Find("Menu");
  if (panel == nullptr || scene->Find("MenuController") == nullptr) return;
  for (std::size_t i = 0; i < GridModes().size(); ++i) {
    const GridMode& mode = GridModes()[i];
    if (GameObject* shown = scene->Find(mode.bestKey)) {
      const int best = engine.services().settings.GetInt(mode.bestKey);
      // A stored best of zero leaves the label's present text alone rather than showing "BEST 0".
      if (auto* label = shown->GetComponent<ScreenText>(); label != nullptr && best > 0) {
        label->text = MenuBestText(best);
      }
    } else {
      // The row stays as it was laid out: beside a Continue button if one shows.
      const GameObject* resume = scene->Find("Continue" + DecimalText(mode.n) + "Button");
      // A Continue button exists for each grid whether or not it has a kept game, so finding one
      // proves nothing; its active flag tells how the row is laid out.
      AddMenuBest(*scene, *panel, i, resume != nullptr && resume->activeSelf());
    }
  }
}

void AddEndShareButton(Scene& scene, GameObject& endMsg) {
  GameObject& o =
      ui::ExtraElement(scene, &endMsg, "EndShareButton",
                       ScreenRect{{0.5f, 0}, {300, 190}, {180, 180}, {{0.5f, 0}, {300, 110}, {170, 170}}});
  auto& image = o.AddComponent<ScreenImage>();
  image.color = palette::kButton;
  // Half of the 180 pixel side, which makes the button round.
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

void AddEndPlates(Scene& scene, GameObject& endMsg) {
  struct Plate {
    const char* name;
    ScreenRect at;
  };
  // One plate behind the whole header; on a landscape screen one either side of the board.
  const Plate plates[] = {
      {"EndHeadPlate", {{0.5f, 1}, {0, -247}, {1040, 430}, {{0.5f, 0.5f}, {-570, 80}, {460, 250}}}},
      {"EndBestPlate", {{0.5f, 1}, {0, -247}, {0, 0}, {{0.5f, 0.5f}, {570, 25}, {460, 360}}}},
  };

  // Upright, the first plate spans 247 ± 215, from 32 to 462 pixels below the top, which takes in
  // the score labels and the end's hint; the second has no size there. On a landscape screen both
  // have a size, at 570 pixels left and right of the middle.
  for (const Plate& p : plates) {
    GameObject& o = ui::ExtraElement(scene, &endMsg, p.name, p.at);
    auto& rect = *o.GetComponent<ScreenRect>();
    rect.beneath = true;
    auto& image = o.AddComponent<ScreenImage>();
    image.color = palette::kCard;
    image.cornerRadius = 40;
  }
}

void AddSoundButton(Scene& scene, GameObject& panel) {
  GameObject& o =
      ui::ExtraElement(scene, &panel, "SoundButton",
                       ScreenRect{{0, 1}, {110, -110}, {130, 130}, {{0, 1}, {90, -90}, {120, 120}}});
  auto& image = o.AddComponent<ScreenImage>();
  image.color = palette::kButton;  // the menu's plain buttons, a light glyph on both themes
  image.cornerRadius = 65;
  auto& sound = o.AddComponent<SoundSwitch>();
  // The switch holds pointers to the image and, below, to the button on its own object, so all
  // three live and die together.
  sound.icon = &image;
  // The font has no loudspeaker: a cone with a sound wave, and the cone crossed out.
  sound.on = {"sound", "\u25C0)", 0.5f};
  sound.off = {"silent", "\u25C0\u2715", 0.5f};
  sound.onColor = palette::kInk;
  // The same ink at 55 % opacity, so the silent state looks dimmed as well as crossed out.
  sound.offColor = {palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.55f};
  auto& button = o.AddComponent<Button>();
  button.Bind(sound, &SoundSwitch::OnSoundSwitch, "OnSoundSwitch");
  sound.button = &button;
}

}  // namespace vintrel
