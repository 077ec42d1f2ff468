/*
 * Runs the menu scene through class-level state that outlives a scene load: a grid button puts its
 * number in ModeNum and opens the game scene, where GameMg::Start reads both ModeNum and the theme
 * in `a`. Start and the theme button share ApplyTheme, so the two paths recolour the same things.
 */
#include "frontend/MenuController.h"

#include "platform/engine/Engine.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

int MenuController::ModeNum = 0;
int MenuController::a = 0;

namespace {
void SetActive(GameObject* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}
}  // namespace

void MenuController::Start() {
  // The scene is built in the dark theme; only the light one needs changes.
  if (a == 1) ApplyTheme(white, txtcolorb, night);
}

void MenuController::ApplyTheme(const Color& background, const Color& text, const Icon& icon) {
  if (mycam) mycam->backgroundColor = background;
  for (ScreenText* t : {text1, text2, text3}) {
    if (t) t->color = text;
  }
  // Entries here are used unchecked, so the list must hold no null pointer; text1 to text3 may be
  // null.
  for (ScreenText* t : onBackground) t->color = text;
  if (linei) linei->color = text;
  if (Mode) Mode->icon = icon;
}

void MenuController::fThreStart() {
  // Set before the load, because the game scene picks its grid by it.
  ModeNum = 3;
  LoadScene("Game");
}

void MenuController::FourStart() {
  ModeNum = 4;
  LoadScene("Game");
}

void MenuController::FiveStart() {
  ModeNum = 5;
  LoadScene("Game");
}

void MenuController::OnHelp() {
  LoadScene("Tut");
}

void MenuController::OnModeSwitch() {
  if (a == 1) {
    a = 0;
    ApplyTheme(black, txtcolorw, day);
  } else {
    a = 1;
    ApplyTheme(white, txtcolorb, night);
  }
  services().settings.SetInt("a", a);
}

void MenuController::OnExitHelp() {
  for (GameObject* o : {ShowNumber1, ShowNumber2, Number1, helpGrid, NextBT, ExitHelpBt, Msg2, Msg3}) {
    SetActive(o, false);
  }
  SetActive(Menu, true);
  for (GameObject* o : {shownum3, shownum4, showHelpSc}) SetActive(o, false);
}

}  // namespace vintrel
