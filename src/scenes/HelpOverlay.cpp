/*
 * Builds the menu's rules card and opens it in the current theme. The card's parts are separate
 * root objects, not children of the card, so they are switched on and off through a list.
 * BuildHelpOverlay must run first, because AddHelpCardFeel works on the parts it stored in the
 * menu controller. Open then recolours the tinted parts, shows the list and hides the menu panel,
 * while the close button and the backdrop both go to the controller's OnExitHelp.
 */
#include "scenes/HelpOverlay.h"

#include "frontend/MenuController.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace vintrel {

namespace {

// A part of the card: on a landscape screen the card is wide, pictures on its left, texts on its right.
ScreenRect At(Vec2 offset, Vec2 size, Vec2 wide, Vec2 wideSize) {
  // Both layouts measure from the screen's middle: the first pair is the upright place and size,
  // the second the landscape one.
  return {{0.5f, 0.5f}, offset, size, {{0.5f, 0.5f}, wide, wideSize}};
}
constexpr float kPictures = 170;  // the height of the row of pictures on the wide card

// A picture of a circle showing `number`.
GameObject& CirclePicture(Scene& scene, const char* name, Vec2 offset, Vec2 wide, const char* number,
                          Color color) {
  // The corner radius of 75 is half the 150 pixel side.
  ScreenImage& disc = ui::Panel(scene, nullptr, name, At(offset, {150, 150}, wide, {150, 150}), color, 75);
  disc.shape = Shape::Circle;
  auto& text = disc.gameObject()->AddComponent<ScreenText>();
  text.text = number;
  text.fontSize = 80;
  text.color = palette::kNumber;
  return *disc.gameObject();
}
}  // namespace

// The colours are written afresh at each opening, from the stored dark or light value, so a theme
// switched between two openings is picked up and switching back restores the dark one.
void HelpOverlay::Open() {
  for (std::size_t i = 0; i < tintCount; ++i) {
    *tints[i].color = MenuController::a == 1 ? tints[i].light : tints[i].dark;
  }
  for (GameObject* o : parts) o->SetActive(true);
  if (menuPanel) menuPanel->SetActive(false);
}

// Needs menu.Menu to be set already, as its pointer is copied into the overlay here. The parts are
// made from back to front: the card, then the grid, then what lies on them.
void BuildHelpOverlay(Scene& scene, MenuController& menu, HelpOverlay& overlay) {
  menu.showHelpSc = ui::Panel(scene, nullptr, "showHelpSc", At({0, 0}, {960, 1500}, {0, 0}, {1500, 820}),
                              palette::kCard, 56)
                        .gameObject();
  // On the wide card the grid runs from -710 to 50 across. The pictures on it, centred from -600
  // to -60 and 150 wide, run from -675 to 15 and so stay inside it.
  menu.helpGrid = ui::Panel(scene, nullptr, "helpGrid",
                            At({0, 330}, {760, 260}, {-330, kPictures}, {760, 240}), palette::kCell, 40)
                      .gameObject();
  menu.Number1 = &CirclePicture(scene, "Number1", {-270, 330}, {-600, kPictures}, "3", palette::kCircles[2]);
  menu.ShowNumber1 =
      ui::Text(scene, nullptr, "ShowNumber1", At({-90, 330}, {160, 150}, {-420, kPictures}, {160, 150}),
               "\u2192", 90, palette::kInk)
          .gameObject();
  menu.ShowNumber2 =
      &CirclePicture(scene, "ShowNumber2", {90, 330}, {-240, kPictures}, "2", palette::kCircles[2]);
  menu.shownum3 = &CirclePicture(scene, "shownum3", {270, 330}, {-60, kPictures}, "1", palette::kCircles[3]);
  menu.Msg2 = ui::Text(scene, nullptr, "Msg2", At({0, 90}, {880, 160}, {360, kPictures}, {640, 160}),
                       "Every swipe slides each circle\none cell and counts it down.", 50, palette::kInk)
                  .gameObject();
  menu.shownum4 = &CirclePicture(scene, "shownum4", {0, -120}, {-330, -110}, "0", palette::kCircles[0]);
  menu.Msg3 = ui::Text(scene, nullptr, "Msg3", At({0, -320}, {880, 160}, {360, -110}, {640, 160}),
                       "At zero it scores a point.\nA full board ends the game.", 50, palette::kInk)
                  .gameObject();
  menu.NextBT = ui::MakeButton(scene, nullptr,
                               {"NextBT", At({0, -560}, {520, 150}, {0, -300}, {520, 150}), "TUTORIAL", 56,
                                ui::kAccentButton},
                               menu, &MenuController::OnHelp, "OnHelp")
                    .gameObject();
  menu.ExitHelpBt = ui::MakeButton(scene, nullptr,
                                   {"ExitHelpBt", At({400, 680}, {120, 120}, {660, 320}, {110, 110}),
                                    "\u2715", 60, ui::kPlainButton, "Close"},
                                   menu, &MenuController::OnExitHelp, "OnExitHelp")
                        .gameObject();
  // A new root part has to be added here too, or Open will not show it and it will not start
  // hidden.
  overlay.parts = {menu.showHelpSc,  menu.helpGrid, menu.Number1,   menu.ShowNumber1,
                   menu.ShowNumber2, menu.shownum3, menu.Msg2,      menu.shownum4,
                   menu.Msg3,        menu.NextBT,   menu.ExitHelpBt};
  overlay.menuPanel = menu.Menu;
  for (GameObject* o : overlay.parts) o->SetActive(false);
}

void AddHelpCardFeel(Scene& scene, MenuController& menu, HelpOverlay& overlay) {
  // A tap beside the card closes it, as its close button does; a tap on the card does nothing.
  menu.showHelpSc->GetComponent<ScreenRect>()->stopsTaps = true;
  // The backdrop is a child of the card, so it comes and goes with it and needs no entry in
  // `parts`.
  GameObject& around = ui::ExtraElement(scene, menu.showHelpSc, "HelpBackdrop", ScreenRect{});
  around.GetComponent<ScreenRect>()->fillsWindow = true;
  Button& close = around.AddComponent<Button>();
  close.Bind(menu, &MenuController::OnExitHelp, "OnExitHelp");
  close.backdrop = true;

  // Records the colour's address and its present value as the dark one, so this must run while the
  // card still has the colours it was built with, before the first Open.
  auto follow = [&overlay](Color& color, Color light) {
    // The index is not checked against the array, which has four places. The card and the three
    // texts below fill them exactly, so one more followed colour needs a larger `tints`.
    overlay.tints[overlay.tintCount++] = {&color, color, light};
  };
  follow(menu.showHelpSc->GetComponent<ScreenImage>()->color, palette::kCardOnDay);
  for (GameObject* o : {menu.ShowNumber1, menu.Msg2, menu.Msg3})
    follow(o->GetComponent<ScreenText>()->color, palette::kInkOnDay);
}

}  // namespace vintrel
