/*
 * Checks when the rating panel appears and goes away, and how the share button reaches the
 * system's share sheet. Rating is remembered twice, in the static GameMg::ratedi for this run and
 * in the settings for later ones. Hiding the panel and sharing both happen some time after the
 * press, so the tests count frames, 60 to the second, and check both sides of the moment.
 */
#include "GameFixture.h"
#include "board/Masters.h"
#include "game/GameMg.h"
#include "platform/services/StoreLinks.h"

namespace vintrel {
namespace {

using testing::GameFixture;

// One row: the final score, the rating flag stored before the game, and whether the panel should
// show.
struct RateCase {
  const char* what;
  int score;
  int storedRatedi;
  bool prompt;
};

class RatePrompt : public GameFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePrompt, ShowsAfterMoreThanTenPointsUntilRated) {
  const RateCase& c = GetParam();
  // Has to be stored before StartGame, so that the game begins as it would after an earlier run.
  settings.SetInt("ratedi", c.storedRatedi);
  StartGame(3);
  Manager(scene()).Score = c.score;
  Master3::GameEnded = true;
  Frames();
  EXPECT_EQ(scene().Find("RateUI")->activeSelf(), c.prompt) << c.what;
}

// The limit is strict: 10 points show nothing and 11 do, unless the stored flag is 1.
INSTANTIATE_TEST_SUITE_P(Table, RatePrompt,
                         ::testing::Values(RateCase{"ten points", 10, 0, false},
                                           RateCase{"eleven", 11, 0, true},
                                           RateCase{"rated in an earlier run", 11, 1, false}),
                         [](const auto& tc) { return std::to_string(tc.index); });

TEST_F(GameFixture, RateButtonOpensTheStoreRemembersAndHidesThePanelTwoSecondsLater) {
  StartGame(3);
  Manager(scene()).Score = 12;
  Master3::GameEnded = true;
  Frames();
  GameObject* panel = scene().Find("RateUI");
  ASSERT_TRUE(panel->activeSelf());
  Press("RateFun");
  EXPECT_EQ(os.links(), std::vector<std::string>{kStoreAppLink});
  EXPECT_EQ(GameMg::ratedi, 1);
  EXPECT_EQ(settings.GetInt("ratedi"), 1);
  Frames(60);
  // The first press is due to hide the panel at frame 120. This one at frame 60 must not put that
  // off, so the panel still shows at frame 119 and is gone at 120.
  Press("RateFun");  // again within the 2 s: opens again and hides again later
  EXPECT_EQ(os.links().size(), 2u);
  Frames(59);
  EXPECT_TRUE(panel->activeSelf());
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());

  // This run has rated: the next good game shows no prompt.
  Press("Relaod");
  Frames();
  // Well over the limit of 10, so only the rating made earlier in this run can keep the panel
  // hidden.
  Manager(scene()).Score = 20;
  Master3::GameEnded = true;
  Frames();
  EXPECT_FALSE(scene().Find("RateUI")->activeSelf());
}

TEST_F(GameFixture, PendingHideIsDroppedWithTheScene) {
  StartGame(3);
  Manager(scene()).Score = 12;
  Master3::GameEnded = true;
  Frames();
  Press("RateFun");
  Press("Home");
  Frames();
  EXPECT_EQ(engine.scheduler().DelayedCallCount(), 0u);
  // Runs past the 120 frames of the dropped call, so a hide that outlived its scene would come due
  // here.
  Frames(150);
  EXPECT_EQ(scene().name(), "Menu");
}

TEST_F(GameFixture, CloseButtonHidesThePanel) {
  StartGame(3);
  Manager(scene()).Score = 12;
  Master3::GameEnded = true;
  Frames();
  // Unlike RateFun, this hides the panel at once, with no frame run in between.
  Press("CloseRateUI");
  EXPECT_FALSE(scene().Find("RateUI")->activeSelf());
}

TEST_F(GameFixture, ShareHandsTitleAndStoreLinkToTheShareSheetAtTheEndOfTheFrame) {
  engine.LoadSceneNow("Menu");
  Press("OnAndroidTextSharingClick");
  EXPECT_TRUE(os.shares().empty()) << "waits for the end of the frame";
  // Runs the frame's logic without its end, to show that the request goes out only in FinishFrame.
  engine.TickLogic(InputFrame{});
  EXPECT_TRUE(os.shares().empty());
  engine.FinishFrame();
  ASSERT_EQ(os.shares().size(), 1u);
  EXPECT_EQ(os.shares()[0], (ShareRequest{"Vintrel!", kStoreWebLink}));
  EXPECT_EQ(std::string(kStoreWebLink).find("https://"), 0u);
  EXPECT_NE(std::string(kStoreWebLink).find("/store/apps/details?id="), std::string::npos);
}

TEST_F(GameFixture, ShareRoutineStopsWhenItsObjectIsSwitchedOffFirst) {
  engine.LoadSceneNow("Menu");
  Press("OnAndroidTextSharingClick");
  // Switched off after the press but before the frame ends, so the waiting routine is dropped and
  // nothing is shared.
  scene().Find("MenuController")->SetActive(false);
  Frames();
  EXPECT_TRUE(os.shares().empty());
}

}  // namespace
}  // namespace vintrel
