// What the keyboard and a screen reader see of the game's screens: buttons in reading order, a
// focus that walks them, and the board's cells with what they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/loop/SceneScreen.h"
#include "platform/render/ReadingOrder.h"
#include "scenes/ScreenForReaders.h"

namespace vintrel {
namespace {

using testing::GameFixture;
using List = std::vector<std::string>;

constexpr float kW = 1080, kH = 1920;

struct AccessScreens : GameFixture {
  List Order() {
    List ops;
    for (const PlacedButton& p : ButtonsInReadingOrder(scene(), MappingFor(scene(), kW, kH))) {
      ops.push_back(p.button->operation);
    }
    return ops;
  }
  // The layer's buttons as a reader names them, in reading order, a switch with its state.
  List Names() {
    const std::string json = ScreenForReaders(scene(), MappingFor(scene(), kW, kH), 1, 0);
    List names;
    const std::string name = R"("name":")";
    for (std::size_t at = json.find(name); at != std::string::npos; at = json.find(name, at)) {
      at += name.size();
      const std::size_t end = json.find('"', at);
      names.push_back(json.substr(at, end - at));
      if (json.compare(end, 8, R"(","on":t)") == 0) names.back() += " (on)";
      if (json.compare(end, 8, R"(","on":f)") == 0) names.back() += " (off)";
    }
    return names;
  }
  std::string Op(std::uint64_t id) {
    const Button* b = ActiveButtonOf(scene(), id);
    return b != nullptr ? b->operation : "";
  }
};

TEST_F(AccessScreens, ButtonsComeInReadingOrderOnEveryScreen) {
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(Order(), (List{"OnSoundSwitch", "OpenHelp", "fThreStart", "FourStart", "FiveStart", "OnHelp",
                           "OnModeSwitch", "OnAndroidTextSharingClick"}));
  Press("OpenHelp");
  EXPECT_EQ(Order(), (List{"OnExitHelp", "OnHelp"}));
  StartGame(3);
  EXPECT_EQ(Order(), (List{"Home", "Relaod"}));
  scene().Find("RateUI")->SetActive(true);
  EXPECT_EQ(Order(), (List{"CloseRateUI", "RateFun", "Home", "Relaod"}));
}

// The scenes name their buttons: a word caption as it reads, a glyph by what it does, and the
// switches say how they stand.
TEST_F(AccessScreens, EveryButtonIsNamedAsItReadsOrByWhatItDoes) {
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(Names(), (List{"Sound on", "Rules", "3 by 3 grid", "4 by 4 grid", "5 by 5 grid", "How to play",
                           "Light theme (off)", "Share"}));
  Press("OnSoundSwitch");
  Press("OnModeSwitch");
  EXPECT_EQ(Names().front(), "Sound off");
  EXPECT_EQ(Names()[6], "Light theme (on)");
  Press("OpenHelp");
  EXPECT_EQ(Names(), (List{"Close", "Tutorial"}));
  engine.LoadSceneNow("Tut");
  EXPECT_EQ(Names(), (List{"Next"}));
  Press("NextScene");
  EXPECT_EQ(Names(), (List{"OK"})) << "a caption that changes renames its button";
  StartGame(3);
  EXPECT_EQ(Names(), (List{"Home", "Play again"}));
  scene().Find("EndMSG")->SetActive(true);
  scene().Find("RateUI")->SetActive(true);
  EXPECT_EQ(Names(), (List{"Close", "Rate", "Home", "Play again", "Share"}));
}

// The input path's focus over the real scenes: Tab and Shift+Tab walk the buttons round, Enter
// presses the focused one in the next frame as a tap would, and a pointer takes the focus away.
TEST_F(AccessScreens, TabWalksTheButtonsRoundAndEnterPressesTheFocusedOne) {
  SceneScreen screen(engine, nullptr);
  InputPath path(screen);
  path.SetScreenSize(kW, kH);
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(path.focusRing(), 0u);
  EXPECT_FALSE(path.KeyDown(InputKey::Enter, false, false)) << "nothing focused, nothing to press";
  ASSERT_TRUE(path.KeyDown(InputKey::Tab, false, false));
  EXPECT_EQ(Op(path.focusRing()), "OnSoundSwitch");
  path.KeyDown(InputKey::Tab, false, true);
  EXPECT_EQ(Op(path.focusRing()), "OpenHelp") << "a held Tab repeats";
  path.KeyDown(InputKey::Tab, true, false);
  path.KeyDown(InputKey::Tab, true, false);
  EXPECT_EQ(Op(path.focusRing()), "OnAndroidTextSharingClick") << "round from the first to the last";
  // A card that hides the focused button leaves the focus on nothing; Tab starts again on the card.
  Press("OpenHelp");
  EXPECT_EQ(path.focusRing(), 0u);
  path.KeyDown(InputKey::Tab, false, false);
  EXPECT_EQ(Op(path.focusRing()), "OnExitHelp");
  path.KeyDown(InputKey::Tab, false, false);
  EXPECT_EQ(Op(path.focusRing()), "OnHelp");
  EXPECT_FALSE(path.KeyDown(InputKey::Space, false, true)) << "a held Space presses once";
  ASSERT_TRUE(path.KeyDown(InputKey::Space, false, false));
  EXPECT_EQ(scene().name(), "Menu") << "the press waits for the next frame";
  InputFrame frame;
  path.TakeFrame(frame);
  engine.Tick(frame);
  EXPECT_EQ(scene().name(), "Tut");
  EXPECT_EQ(path.focusRing(), 0u) << "a new scene has no focus";
  path.KeyDown(InputKey::Tab, false, false);
  EXPECT_NE(path.focusRing(), 0u);
  path.Down(1, {10, 10});
  EXPECT_EQ(path.focusRing(), 0u) << "pointing takes the focus away";
}

TEST_F(AccessScreens, TheLayerGetsTheBoardCellByCellInCssPixels) {
  EmptyBoard(3);
  Place(0, 1, 2);    // row 1, column 2
  Place(-1, -1, 5);  // row 3, column 1
  const ScreenMapping m = MappingFor(scene(), kW, kH);
  const std::string json = ScreenForReaders(scene(), m, 0.5, 0);
  // The top left cell's corner: a cell (pixelsPerUnit) left of and above the centre of cell 1.
  const float cell = m.pixelsPerUnit();
  const Vec2 corner = m.WorldToWindow({-1.5f, 1.5f});
  const std::string board = R"("board":{"n":3,"x":)" + std::to_string(static_cast<int>(corner.x / 2)) +
                            R"(,"y":)" + std::to_string(static_cast<int>(corner.y / 2)) + R"(,"cell":)" +
                            std::to_string(static_cast<int>(cell / 2)) +
                            R"(,"cells":["","2","","","","","5","",""]})";
  EXPECT_NE(json.find(board), std::string::npos) << json << "\nwants " << board;
  EXPECT_NE(json.find(R"({"focus":0,"buttons":[{"id":)"), std::string::npos) << json;
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(ScreenForReaders(scene(), m, 1, 0).find("board"), std::string::npos) << "no board, no grid";
}

}  // namespace
}  // namespace vintrel
