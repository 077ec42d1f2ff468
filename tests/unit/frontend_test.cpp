/*
 * Presses the buttons of the menu and the tutorial by their operation names and checks what the
 * scenes show, what is stored and which scene comes next. A test loads a scene, presses, and runs
 * Frames() after a press that changes the scene before it looks at the new one. ModeNum is static,
 * so the grid choice outlives the scene's objects, while components have to be looked up again in
 * the new scene.
 */
#include "GameFixture.h"
#include "frontend/MenuController.h"
#include "frontend/TutMaster3.h"
#include "game/GameMg.h"

namespace vintrel {
namespace {

using testing::GameFixture;

// Works only while the menu scene is loaded, because the result of Find is dereferenced at once.
MenuController& Menu(Scene& s) {
  return *s.Find("MenuController")->GetComponent<MenuController>();
}

TEST_F(GameFixture, MenuOpensDarkAtLaunchWhateverWasStored) {
  // Stored before the load, so the 0 expected below shows that opening the menu does not take over
  // the stored 1.
  settings.SetInt("a", 1);
  engine.LoadSceneNow("Menu");
  MenuController& m = Menu(scene());
  EXPECT_EQ(MenuController::a, 0);
  EXPECT_EQ(m.mycam->backgroundColor, m.black);
  EXPECT_EQ(m.text1->color, m.txtcolorw);
  EXPECT_EQ(m.Mode->icon.name, "day");
}

TEST_F(GameFixture, ThemeButtonTogglesAndStoresTheTheme) {
  engine.LoadSceneNow("Menu");
  MenuController& m = Menu(scene());
  Press("OnModeSwitch");
  EXPECT_EQ(MenuController::a, 1);
  EXPECT_EQ(settings.GetInt("a"), 1);
  EXPECT_EQ(m.mycam->backgroundColor, m.white);
  for (const ScreenText* t : {m.text1, m.text2, m.text3}) EXPECT_EQ(t->color, m.txtcolorb);
  EXPECT_EQ(m.linei->color, m.txtcolorb);
  // The icon names the theme the next press leads to, not the current one: "night" while the
  // background is white.
  EXPECT_EQ(m.Mode->icon.name, "night");
  Press("OnModeSwitch");
  EXPECT_EQ(MenuController::a, 0);
  EXPECT_EQ(settings.GetInt("a"), 0);
  EXPECT_EQ(m.mycam->backgroundColor, m.black);
  EXPECT_EQ(m.Mode->icon.name, "day");
}

TEST_F(GameFixture, LightThemeCarriesIntoTheGameAndBackToTheMenu) {
  engine.LoadSceneNow("Menu");
  Press("OnModeSwitch");
  Press("FiveStart");
  Frames();
  EXPECT_EQ(MenuController::ModeNum, 5);
  // The game scene has its own white in GameMg, so the camera is compared with that one and not
  // with the menu's.
  EXPECT_EQ(FindCamera(scene())->backgroundColor, scene().Find("GameManager")->GetComponent<GameMg>()->white);
  Press("Home");
  Frames();
  EXPECT_EQ(Menu(scene()).Mode->icon.name, "night");
  EXPECT_EQ(FindCamera(scene())->backgroundColor, Menu(scene()).white);
}

TEST_F(GameFixture, TutorialAndBackKeepsThemeAndGridChoice) {
  engine.LoadSceneNow("Menu");
  Press("OnModeSwitch");
  Press("FourStart");
  Frames();
  Press("Home");
  Frames();
  Press("OnHelp");
  Frames();
  ASSERT_EQ(scene().name(), "Tut");
  auto& tut = *scene().Find("TutMaster3")->GetComponent<TutMaster3>();
  EXPECT_FALSE(tut.Isnext);
  EXPECT_TRUE(tut.Scene1->activeSelf());
  EXPECT_FALSE(tut.Scene2->activeSelf());
  const std::string before = tut.nextBt->gameObject()->GetComponent<ScreenText>()->text;
  EXPECT_EQ(before, "NEXT");

  // The first press only turns the page and changes the label to "OK"; the second one leaves for
  // the menu. Both log "true", and the second line is there before the scene changes.
  Press("NextScene");
  EXPECT_EQ(tut.nextBt->gameObject()->GetComponent<ScreenText>()->text, "OK");
  EXPECT_FALSE(tut.Scene1->activeSelf());
  EXPECT_TRUE(tut.Scene2->activeSelf());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"true"});
  Press("NextScene");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"true", "true"}));
  Frames();
  EXPECT_EQ(scene().name(), "Menu");
  EXPECT_EQ(MenuController::ModeNum, 4);
  EXPECT_EQ(MenuController::a, 1);
}

TEST_F(GameFixture, TutorialStartClearsIsnextAndHidesThePage2WhateverTheSceneHolds) {
  // Registered before the load, this builder makes the usual scene and then spoils it, so the
  // checks pass only if the start of TutMaster3 resets both.
  engine.RegisterScene("Tut", [](Scene& s) {
    BuildTutScene(s);
    auto& t = *s.Find("TutMaster3")->GetComponent<TutMaster3>();
    t.Isnext = true;
    t.Scene2->SetActive(true);
  });
  engine.LoadSceneNow("Tut");
  auto& tut = *scene().Find("TutMaster3")->GetComponent<TutMaster3>();
  EXPECT_FALSE(tut.Isnext);
  EXPECT_FALSE(tut.Scene2->activeSelf());
}

TEST_F(GameFixture, HelpOverlayOpensFromTheSceneAndOnExitHelpClosesIt) {
  engine.LoadSceneNow("Menu");
  MenuController& m = Menu(scene());
  Press("OpenHelp");
  EXPECT_FALSE(m.Menu->activeSelf());
  EXPECT_TRUE(m.showHelpSc->activeSelf());
  Press("OnExitHelp");
  EXPECT_TRUE(m.Menu->activeSelf());
  for (const GameObject* o : {m.Number1, m.ExitHelpBt, m.ShowNumber1, m.ShowNumber2, m.helpGrid, m.NextBT,
                              m.Msg2, m.Msg3, m.shownum3, m.shownum4, m.showHelpSc}) {
    EXPECT_FALSE(o->activeSelf()) << o->name();
  }
}

}  // namespace
}  // namespace vintrel
