#include "GameFixture.h"

namespace vintrel {
namespace {

using testing::GameFixture;

// On the menu's open rules card a tap beside the card closes it (the card's own close button
// does the same), a tap on the card's body does nothing, and the card's buttons stay its buttons.
TEST_F(GameFixture, RulesCardClosesFromATapBesideIt) {
  struct Case {
    const char* where;
    Vec2 pixel;             // of a 540 x 960 screen, from the bottom left
    const char* operation;  // of the button hit; null for none
  };
  const Case cases[] = {
      {"beside the card, top left", {5, 955}, "OnExitHelp"},
      {"beside the card, bottom", {270, 8}, "OnExitHelp"},
      {"on the card's body", {270, 480}, nullptr},
      {"on the card's tutorial button", {270, 480 - 280}, "OnHelp"},
      {"on the card's close button", {270 + 200, 480 + 340}, "OnExitHelp"},
  };
  engine.LoadSceneNow("Menu");
  Press("OpenHelp");
  for (const Case& c : cases) {
    const Button* hit = HitButton(scene(), 540, 960, c.pixel);
    if (c.operation == nullptr) {
      EXPECT_EQ(hit, nullptr) << c.where;
    } else {
      ASSERT_NE(hit, nullptr) << c.where;
      EXPECT_EQ(hit->operation, c.operation) << c.where;
    }
  }
  HitButton(scene(), 540, 960, {5, 955})->Press();
  EXPECT_FALSE(scene().Find("showHelpSc")->activeSelf());
  EXPECT_TRUE(scene().Find("Menu")->activeSelf());
  // With the card closed nothing is left beside it to tap.
  EXPECT_EQ(HitButton(scene(), 540, 960, {5, 955}), nullptr);
}

}  // namespace
}  // namespace vintrel
