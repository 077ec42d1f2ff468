// A picture's script (--screenshot --script) played through the window's input path: the driver,
// given the same lines, reaches the same state byte for byte; what only the driver can do is refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "InputFixture.h"
#include "Screenshot.h"
#include "ScriptedPlayer.h"
#include "SimRun.h"
#include "frontend/MenuController.h"
#include "inspect/StateDump.h"

namespace vintrel::testing {
namespace {

// Plays script lines through the same input path as the window's router and checks the resulting
// game state. Each test starts on the Menu scene, which SetUp loads after the base fixture's own
// setup. The player shares the fixture's engine, so whatever a line does shows up in game.scene()
// and in MenuController's statics. A line is refused by returning false with a message that starts
// with the offending word.
struct ScriptedPlayerTest : InputTest {
  ScriptedPlayer player{game.engine, router.path()};

  void SetUp() override {
    InputTest::SetUp();
    game.engine.LoadSceneNow("Menu");
  }
};

TEST_F(ScriptedPlayerTest, AScriptReachesTheStateTheDriverReaches) {
  // Presses, keys (two of them before one frame), a mouse drag and a finger swipe held over
  // frames, a wait.
  const std::string script =
      "press OnModeSwitch\nframe 2\npress fThreStart\nframe\n"
      "key left\nframe 24\nkey up\nframe\nkey right\nframe 30\nkey down\nkey left\nframe 30\n"
      "touch -1 began 400 480\nframe\ntouch -1 moved 300 478\nframe\ntouch -1 ended 150 470\nframe 24\n"
      "touch 1 began 270 300\nframe\ntouch 1 stationary 270 300\nframe\ntouch 1 moved 272 700\nframe\n"
      "touch 1 ended 272 700\nframe 24\n# a comment, and a blank line\n\nkey down\nwait 0.5\n";
  std::istringstream in(script);
  std::string error;
  ASSERT_TRUE(player.Run(in, error)) << error;
  ASSERT_EQ(game.scene().name(), "Game");
  EXPECT_EQ(MenuController::a, 1);

  TestFolder folder;
  // The driver has to be put on the Menu first, as SetUp did for the player. The closing dump
  // prints the state, with a newline that DumpState does not add.
  const std::string replayed = RunSim(folder, "scene Menu\n" + script + "dump\n", error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(replayed, DumpState(game.engine, game.records()) + "\n");
}

TEST_F(ScriptedPlayerTest, OnlyWhatAPlayerDoes) {
  struct Case {
    const char* line;
    const char* said;
  };
  // Expected texts are prefixes, so a message may go on to give details. In the last case the raw
  // escape byte must come back as the four visible characters \x1b.
  const Case cases[] = {
      {"place 0 0 1", "place: not something a player does"},
      {"static MenuController.a 1", "static: not something a player does"},
      {"draws 0", "draws: not something a player does"},
      {"dump", "dump: not something a player does"},
      {"key sideways", "key: wants one of left, right, up, down"},
      {"key", "key: wants one of"},
      {"touch 1 began 3", "touch: wants ID PHASE X Y"},
      {"touch 1 lifted 3 4", "touch: wants ID PHASE X Y"},
      {"press Relaod", "press: the scene has no active button"},
      {"frame -1", "frame: N must be a count"},
      {"wait soon", "wait: SECONDS must be >= 0"},
      {"\x1b[31mred", "\\x1b[31mred: not something"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    EXPECT_FALSE(player.Line(c.line, error));
    EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
  }
  std::istringstream script("frame\n\npress OpenHelp\nplace 0 0 1\n");
  std::string error;
  EXPECT_FALSE(player.Run(script, error));
  EXPECT_EQ(error.rfind("line 4: place:", 0), 0u) << error;
}

TEST_F(ScriptedPlayerTest, OptionsReachTheirSceneThroughTheMenusButtons) {
  struct Case {
    const char* scene;
    bool light;
    int grid;
  };
  for (const Case c : {Case{"Game", true, 5}, Case{"Tut", false, 3}, Case{"Menu", true, 3}}) {
    SCOPED_TRACE(c.scene);
    // The menu's choices are statics that outlive a scene load, so each case resets them or it
    // could pass on the previous case's theme or grid.
    ResetLaunchState();
    game.engine.LoadSceneNow("Menu");
    DesktopOptions o;
    o.screenshotScene = c.scene;
    o.light = c.light;
    o.grid = c.grid;
    std::string error;
    ASSERT_TRUE(ReachScene(player, o, error)) << error;
    EXPECT_EQ(game.scene().name(), c.scene);
    EXPECT_EQ(MenuController::a, c.light ? 1 : 0);
    // The std::string makes this compare text, not pointers. The grid is checked for Game alone.
    if (c.scene == std::string("Game")) {
      EXPECT_EQ(MenuController::ModeNum, c.grid);
    }
  }
}

TEST_F(ScriptedPlayerTest, APressLeftForTheEndIsHandledBeforeThePicture) {
  std::istringstream script("press OpenHelp\n");
  std::string error;
  // Run returns with the last press still queued, as no frame follows it. The help object stays
  // inactive until HandleWaitingInput.
  ASSERT_TRUE(player.Run(script, error)) << error;
  EXPECT_FALSE(game.scene().Find("showHelpSc")->activeSelf());
  player.HandleWaitingInput();
  EXPECT_TRUE(game.scene().Find("showHelpSc")->activeSelf());
}

}  // namespace
}  // namespace vintrel::testing
