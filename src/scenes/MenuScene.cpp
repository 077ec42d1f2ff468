#include <cstddef>
#include <iterator>
#include <string>

#include "frontend/MenuController.h"
#include "game/GridModes.h"
#include "game/KeptGame.h"
#include "game/RateShare.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "scenes/ContinueButtons.h"
#include "scenes/Extras.h"
#include "scenes/HelpOverlay.h"
#include "scenes/MenuRows.h"
#include "scenes/Palette.h"
#include "scenes/Scenes.h"
#include "scenes/Ui.h"

namespace vintrel {

namespace {

const Icon kSun{"day", "\u2600", 0.6f};
const Icon kMoon{"night", "\u263E", 0.8f};  // the crescent is thin: draw it larger
// On a landscape screen: the title and the small buttons on the left, the grid buttons on the right.
constexpr Vec2 kLeft{0.5f, 0.5f};
}  // namespace

void BuildMenuScene(Scene& scene) {
  GameObject& camObject = scene.Create("Main Camera");
  auto& cam = camObject.AddComponent<Camera>();
  cam.backgroundColor = palette::kNight;

  GameObject& controller = scene.Create("MenuController");
  auto& menu = controller.AddComponent<MenuController>();
  menu.mycam = &cam;
  menu.black = palette::kNight;
  menu.white = palette::kDay;
  menu.txtcolorw = palette::kInk;
  menu.txtcolorb = palette::kInkOnDay;
  menu.day = kSun;
  menu.night = kMoon;
  auto& share = controller.AddComponent<RateShare>();

  GameObject& panel = scene.Create("Menu");
  menu.Menu = &panel;
  menu.text1 = &ui::Title(scene, &panel, "Title",
                          ScreenRect{{0.5f, 1}, {0, -420}, {1000, 220}, {kLeft, {-450, 190}, {600, 200}}},
                          "VINTREL", 150, palette::kInk);
  menu.linei = &ui::Panel(scene, &panel, "Line",
                          ScreenRect{{0.5f, 1}, {0, -560}, {520, 10}, {kLeft, {-450, 70}, {420, 10}}},
                          palette::kInk, 5);
  menu.text2 = &ui::Text(scene, &panel, "Subtitle",
                         ScreenRect{{0.5f, 1}, {0, -660}, {1000, 100}, {kLeft, {-450, -10}, {600, 80}}},
                         "Slide the circles to zero", 52, palette::kInk);
  // The menu starts right after it is built: a row with a kept game makes room for its Continue
  // button now, which shows when the menu starts.
  bool kept[std::size(kMenuRows)] = {};
  for (std::size_t i = 0; i < GridModes().size(); ++i) {
    const GridMode& m = GridModes()[i];
    const std::string n = DecimalText(m.n);
    kept[i] = PeekKeptGame(scene.engine().services(), m).has_value();
    ui::MakeButton(scene, &panel,
                   {"Grid" + n + "Button", MenuRowPlaces(i, kept[i]).grid, n + " \u00D7 " + n, 80,
                    ui::kAccentButton, n + " by " + n + " grid"},
                   menu, m.choose, std::string(m.chooseName));
  }
  menu.text3 = &ui::Text(scene, &panel, "Hint",
                         ScreenRect{{0.5f, 0}, {0, 400}, {1000, 90}, {kLeft, {-450, -110}, {600, 70}}},
                         "Swipe or use the arrow keys", 46, palette::kInk);

  // Help, theme and share: a row along the bottom.
  auto corner = [](float x) {
    return ScreenRect{{0.5f, 0}, {270 * x, 200}, {170, 170}, {{0.5f, 0}, {200 * x, 90}, {150, 150}}};
  };
  ui::MakeButton(scene, &panel, {"HelpButton", corner(-1), "?", 90, ui::kPlainButton, "How to play"}, menu,
                 &MenuController::OnHelp, "OnHelp");
  Button& mode =
      ui::MakeButton(scene, &panel, {"ModeButton", corner(0), "", 90, ui::kPlainButton, "Light theme"}, menu,
                     &MenuController::OnModeSwitch, "OnModeSwitch");
  mode.isOn = [] { return MenuController::a == 1; };
  menu.Mode = mode.gameObject()->GetComponent<ScreenImage>();
  menu.Mode->icon = kSun;                       // the scene is dark: the button shows the sun
  menu.Mode->iconColor = palette::kCircles[1];  // amber reads on both themes
  ui::MakeButton(scene, &panel, {"ShareButton", corner(1), "\u27A6", 84, ui::kPlainButton, "Share"}, share,
                 &RateShare::OnAndroidTextSharingClick, "OnAndroidTextSharingClick");
  auto& help = controller.AddComponent<HelpOverlay>();
  ui::MakeButton(scene, &panel,
                 {"RulesButton",
                  {{1, 1}, {-110, -110}, {130, 130}, {{1, 1}, {-90, -90}, {120, 120}}},
                  "i",
                  70,
                  ui::kPlainButton,
                  "Rules"},
                 help, &HelpOverlay::Open, "OpenHelp");

  BuildHelpOverlay(scene, menu, help);

  for (std::size_t i = 0; i < GridModes().size(); ++i) AddMenuBest(scene, panel, i, kept[i]);
  AddHelpCardFeel(scene, menu, help);
  // Last, from the extra id range, so that every other object keeps its id.
  AddSoundButton(scene, panel);
  AddContinueButtons(scene, panel);
}

}  // namespace vintrel
