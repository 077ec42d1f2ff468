#include <array>
#include <cstddef>

#include "circles/TutBlock.h"
#include "frontend/MenuController.h"
#include "frontend/TutMaster3.h"
#include "scenes/BoardPieces.h"
#include "scenes/Palette.h"
#include "scenes/Scenes.h"
#include "scenes/Ui.h"

namespace vintrel {

namespace {

void TutorialCircle(Scene& scene, GameObject& page, Vec2 at, Color color) {
  GameObject& c = scene.Create("TutCircle", &page);
  c.SetPosition({at.x, at.y, 0});
  MakeCircle<TutBlock>(c, 0.9f, color);
}

// A screen picture of a circle with a given number (tutorial circles themselves always show 3).
void NumberPicture(Scene& scene, GameObject& page, Vec2 offset, Vec2 wide, const char* number, Color color) {
  ScreenImage& disc =
      ui::Panel(scene, &page, "TutPicture",
                ScreenRect{{0.5f, 0.5f}, offset, {170, 170}, {{0.5f, 0.5f}, wide, {170, 170}}}, color, 85);
  disc.shape = Shape::Circle;
  auto& text = disc.gameObject()->AddComponent<ScreenText>();
  text.text = number;
  text.fontSize = 90;
  text.color = palette::kNumber;
}
// On a landscape screen the words stand in a column on the left, the pictures and the button on
// the right, clear of the tutorial's cells in the middle.
ScreenRect Left(Vec2 anchor, Vec2 offset, Vec2 size, float y, Vec2 wideSize) {
  return {anchor, offset, size, {{0.5f, 0.5f}, {-420, y}, wideSize}};
}
}  // namespace

void BuildTutScene(Scene& scene) {
  MainCamera(scene, 5);

  auto& tut = scene.Create("TutMaster3").AddComponent<TutMaster3>();
  std::array<ScreenText*, 5> inks{};  // the texts in the dark theme's ink
  std::size_t ink = 0;
  std::array<ScreenText*, 2> accents{};  // the teal lines
  std::size_t accent = 0;

  GameObject& page1 = scene.Create("Scene1");
  inks[ink++] = (&ui::Title(scene, &page1, "Title1", Left({0.5f, 1}, {0, -260}, {1000, 160}, 300, {700, 130}),
                            "HOW TO PLAY", 100, palette::kInk));
  for (int i = 0; i < 3; ++i) BoardCell(scene, page1, "TutCell", {static_cast<float>(i) - 1, 1});
  TutorialCircle(scene, page1, {0, 1}, palette::kCircles[2]);
  accents[accent++] = &ui::Text(scene, &page1, "Lead1",
                                {{0.5f, 1}, {0, -420}, {1000, 100}, {{0.5f, 0.5f}, {-470, 130}, {600, 80}}},
                                "Slide the circles", 60, palette::kAccent);
  inks[ink++] =
      (&ui::Text(scene, &page1, "Arrows",
                 ScreenRect{{0.5f, 0.5f}, {0, -20}, {1000, 120}, {{0.5f, 0.5f}, {450, 90}, {560, 110}}},
                 "\u2190  \u2192  \u2191  \u2193", 90, palette::kInk));
  inks[ink++] =
      (&ui::Text(scene, &page1, "Text1", Left({0.5f, 0.5f}, {0, -250}, {1020, 260}, -100, {700, 220}),
                 "In a game, swipe or press an\narrow key: every circle with\nroom ahead slides one cell.",
                 54, palette::kInk));

  GameObject& page2 = scene.Create("Scene2");
  inks[ink++] = (&ui::Title(scene, &page2, "Title2", Left({0.5f, 1}, {0, -260}, {1000, 160}, 300, {700, 130}),
                            "COUNT DOWN", 100, palette::kInk));
  const char* numbers[] = {"3", "2", "1", "0"};
  for (int i = 0; i < 4; ++i) {
    const float at = static_cast<float>(i);
    NumberPicture(scene, page2, {-330 + 220 * at, 420}, {135 + 190 * at, 130}, numbers[i],
                  i == 3 ? palette::kCircles[0] : palette::kCircles[2]);
  }
  inks[ink++] =
      (&ui::Text(scene, &page2, "Text2", Left({0.5f, 0.5f}, {0, 60}, {1020, 330}, -40, {700, 330}),
                 "Each slide counts a circle down.\nAt zero it vanishes: one point.\nA new circle enters "
                 "after\nevery move.",
                 50, palette::kInk));
  accents[accent++] =
      &ui::Text(scene, &page2, "Text3", Left({0.5f, 0.5f}, {0, -260}, {1020, 160}, -260, {700, 80}),
                "A full board ends the game.", 52, palette::kAccent);
  page2.SetActive(true);  // the tutorial's start hides it

  Button& next = ui::MakeButton(scene, nullptr,
                                {"NextButton",
                                 {{0.5f, 0}, {0, 230}, {520, 170}, {{0.5f, 0.5f}, {450, -250}, {460, 150}}},
                                 "NEXT",
                                 72,
                                 ui::kAccentButton},
                                tut, &TutMaster3::NextScene, "NextScene");
  tut.Scene1 = &page1;
  tut.Scene2 = &page2;
  tut.nextBt = &next;

  // The theme chosen in the menu, which cannot change here. The camera keeps its own colour (the
  // state dump shows it); a backdrop added from the extra id range, so every other object keeps its
  // id, clears the screen in the light one instead.
  if (MenuController::a == 1) {
    scene.CreateExtra("DayBackdrop").AddComponent<Backdrop>().color = palette::kDay;
    for (ScreenText* t : inks) t->color = palette::kInkOnDay;
    for (ScreenText* t : accents) t->color = palette::kAccentOnDay;
  }
}

}  // namespace vintrel
