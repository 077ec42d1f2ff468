// What the keyboard sees of the game's screens: buttons in reading order, and a focus that
// walks them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/loop/SceneScreen.h"
#include "platform/render/ReadingOrder.h"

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
  std::string Op(std::uint64_t id) {
    const Button* b = ActiveButtonOf(scene(), id);
    return b != nullptr ? b->operation : "";
  }
};

TEST_F(AccessScreens, ButtonsComeInReadingOrderOnEveryScreen) {
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(Order(), (List{"OnSoundSwitch", "OpenHelp", "fThreStart", "FourStart", "FiveStart", "OnHelp", "OnModeSwitch",
                           "OnAndroidTextSharingClick"}));
  Press("OpenHelp");
  EXPECT_EQ(Order(), (List{"OnExitHelp", "OnHelp"}));
  StartGame(3);
  EXPECT_EQ(Order(), (List{"Home", "Relaod"}));
  scene().Find("RateUI")->SetActive(true);
  EXPECT_EQ(Order(), (List{"CloseRateUI", "RateFun", "Home", "Relaod"}));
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

}  // namespace
}  // namespace vintrel
