/*
 * Plays games on the 3, 4 and 5 grids and checks scoring, the end of a game, the stored best, the
 * theme colours and the point effect. Most tests start a game, set the score or a GameEnded flag
 * by hand instead of playing up to it, and run frames so that GameMg reacts. The GameEnded flags
 * are static, one for each grid, and so can be set even before a game starts. Bests are kept under
 * a separate settings key for each grid.
 */
#include "GameFixture.h"
#include "board/Masters.h"
#include "frontend/MenuController.h"
#include "game/GameMg.h"
#include "game/PointAnim.h"

namespace vintrel {
namespace {

using testing::GameFixture;

// One row of the table: the best stored before the game, the score it ends with, and the stored
// value and labels expected afterwards.
struct BestCase {
  const char* what;
  int stored;
  int score;
  int storedAfter;
  const char* bestLabel;
  const char* newBest;
};

// Takes WithParamInterface and not TestWithParam, since GameFixture already brings the gtest base
// class and TestWithParam would bring a second one.
class EndOfGame : public GameFixture, public ::testing::WithParamInterface<BestCase> {};

// A tie keeps the old best: with 7 stored, a score of 7 leaves "Best \n7", while 8 stores 8 and
// shows the new best text.
TEST_P(EndOfGame, KeepsANewBestOnlyWhenStrictlyGreater) {
  const BestCase& c = GetParam();
  // A row with 0 leaves the key unset, so it covers a first launch; the label then still reads
  // "Best \n0".
  if (c.stored) settings.SetInt("HighScore3", c.stored);
  StartGame(3);
  GameMg& mg = Manager(scene());
  EXPECT_EQ(mg.HighScoreT->text, "Best \n" + std::to_string(c.stored));
  mg.Score = c.score;
  Master3::GameEnded = true;
  Frames();
  EXPECT_EQ(settings.GetInt("HighScore3"), c.storedAfter) << c.what;
  EXPECT_EQ(mg.HighScoreT->text, c.bestLabel) << c.what;
  EXPECT_EQ(mg.NewBestT->text, c.newBest) << c.what;
  EXPECT_TRUE(mg.closed());
  // The flow runs once: a later frame sends nothing more.
  Frames(3);
  // Event 0 is the start of the game and event 1 its finish. The count is still 2 after four
  // frames with the flag set.
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[1],
            (AnalyticsEvent{AnalyticsEvent::Kind::Finish, "Grid 3", true, float(c.score)}));
}

INSTANTIATE_TEST_SUITE_P(Table, EndOfGame,
                         ::testing::Values(BestCase{"first launch", 0, 4, 4, "Best \n4", "COOL! NEW BEST!"},
                                           BestCase{"equal is no new best", 7, 7, 7, "Best \n7", ""},
                                           BestCase{"lower", 7, 3, 7, "Best \n7", ""},
                                           BestCase{"new best", 7, 8, 8, "Best \n8", "COOL! NEW BEST!"},
                                           BestCase{"zero on first launch", 0, 0, 0, "Best \n0", ""}),
                         [](const auto& tc) { return std::to_string(tc.index); });

// The level name sent at the start ends in a space and the one at the finish does not; both are
// compared exactly.
struct LevelCase {
  int mode;
  const char* start;
  const char* finish;
  int value;
  const char* key;
};

class Levels : public GameFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(Levels, EachGridModeHasItsValueBoardAndLevelNames) {
  const LevelCase& c = GetParam();
  settings.SetInt(c.key, 2);
  StartGame(c.mode);
  EXPECT_EQ(GameMg::Thevalue, c.value);
  EXPECT_TRUE(scene().Find("Board" + std::to_string(c.mode))->activeSelf());
  EXPECT_EQ(Listed().size(), 1u);
  EXPECT_EQ(Manager(scene()).HighScoreT->text, "Best \n2");
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0].level, c.start);
  // The flags stand in grid order, so mode - 3 picks the right one: mode 5 gives index 2, Master5.
  // Modes outside 3 to 5 would run off the array.
  bool* ended[] = {&Master3::GameEnded, &Master4::GameEnded, &Master5::GameEnded};
  *ended[c.mode - 3] = true;
  Frames();
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[1].level, c.finish);
}

INSTANTIATE_TEST_SUITE_P(Modes, Levels,
                         ::testing::Values(LevelCase{3, "Grid 3 ", "Grid 3", 3, "HighScore3"},
                                           LevelCase{4, "Grid 4 ", "Grid 4", 5, "HighScore4"},
                                           LevelCase{5, "Grid 5 ", "Grid 5", 9, "HighScore5"}),
                         [](const auto& tc) { return "Grid" + std::to_string(tc.param.mode); });

TEST_F(GameFixture, AFullBoardLeftFromAnotherGridModeHasNoEffect) {
  // Only the flag of the grid being played may end the game, so the sole event stays the start.
  Master4::GameEnded = true;
  StartGame(3);
  Frames(5);
  EXPECT_FALSE(Manager(scene()).closed());
  EXPECT_EQ(analytics.events().size(), 1u);
}

TEST_F(GameFixture, AFullBoardOfTheSameModeFromAnEarlierGameIsClearedAtStart) {
  // Set before the start on purpose: if StartGame left the flag standing, the first frame would
  // close the new game.
  Master3::GameEnded = true;
  StartGame(3);
  Frames(5);
  EXPECT_FALSE(Manager(scene()).closed());
}

TEST_F(GameFixture, SeveralDeathsInOneMoveGiveOnePassWithAPointEach) {
  StartGame(3);
  Clear();
  // The two circles stand in different rows, so the move left takes both to x -1 without a
  // meeting. Both die there in the same move, which gives a score of 2 and two point effects at
  // that x.
  Place(0, 1, 1);
  Place(0, -1, 1);
  engine.random().Queue(0);
  next.Release(Key::Left);
  Frames();
  Frames();
  GameMg& mg = Manager(scene());
  EXPECT_EQ(mg.Score, 2);
  EXPECT_EQ(mg.ScoreT->text, "Score \n2");
  EXPECT_FALSE(Blocks::deactivated);
  int points = 0;
  for (const auto& o : scene().objects()) {
    if (o->GetComponent<PointAnim>()) {
      ++points;
      EXPECT_EQ(o->name(), "Point") << "dark theme";
      EXPECT_EQ(o->position().x, -1.0f);
    }
  }
  EXPECT_EQ(points, 2);
}

TEST_F(GameFixture, ADeadCircleScoresOnceEvenWhenALaterDeathFindsItAgain) {
  StartGame(3);
  Clear();
  GameObject* first = Place(1, 0, 1);
  first->GetComponent<Blocks>()->Changevalue();
  Frames();
  EXPECT_EQ(Manager(scene()).Score, 1);
  // Two dead circles are now active together. The score must go from 1 to 2; counting the first
  // one again would make it 3.
  Place(1, 1, 1)->GetComponent<Blocks>()->Changevalue();  // the first is still active and dead
  ASSERT_TRUE(first->activeSelf());
  Frames();
  EXPECT_EQ(Manager(scene()).Score, 2);
}

TEST_F(GameFixture, LightThemeGameUsesItsColoursAndTheLightPointTemplate) {
  MenuController::a = 1;
  StartGame(3);
  GameMg& mg = Manager(scene());
  EXPECT_TRUE(mg.whiteMode());
  EXPECT_EQ(FindCamera(scene())->backgroundColor, mg.white);
  EXPECT_EQ(mg.ScoreT->color, mg.txtcolorb);
  Clear();
  Place(0, 0, 1)->GetComponent<Blocks>()->Changevalue();
  Frames();
  bool found = false;
  // Only one circle has died, so one point effect exists and its name tells which template was
  // used.
  for (const auto& o : scene().objects()) {
    if (o->GetComponent<PointAnim>()) found = o->name() == "Point2";
  }
  EXPECT_TRUE(found);
  Master3::GameEnded = true;
  Frames();
  // At the end of a light game the labels turn from txtcolorb to txtcolorw; the dark theme test
  // below expects no change.
  EXPECT_EQ(mg.ScoreT->color, mg.txtcolorw);
  EXPECT_EQ(mg.HighScoreT->color, mg.txtcolorw);
}

TEST_F(GameFixture, DarkThemeEndLeavesTheLabelColoursAsTheSceneHasThem) {
  for (int mode : {3, 4, 5}) {
    StartGame(mode);
    GameMg& mg = Manager(scene());
    // Read afresh for each mode, because StartGame brings a new scene. The same value serves for
    // both labels, which therefore have to start in one colour.
    const Color before = mg.ScoreT->color;
    bool* ended[] = {&Master3::GameEnded, &Master4::GameEnded, &Master5::GameEnded};
    *ended[mode - 3] = true;
    Frames();
    EXPECT_EQ(mg.ScoreT->color, before) << mode;
    EXPECT_EQ(mg.HighScoreT->color, before) << mode;
  }
}

TEST_F(GameFixture, HomeStoresABetterScoreAndRelaodStoresNothing) {
  settings.SetInt("HighScore4", 3);
  StartGame(4);
  Manager(scene()).Score = 5;
  // Score 5 beats the stored 3, yet a reload must leave 3 in place. The same score followed by
  // Home is stored during the press, before the frame that loads the menu.
  Press("Relaod");
  Frames();
  EXPECT_EQ(settings.GetInt("HighScore4"), 3);
  EXPECT_EQ(scene().name(), "Game");
  EXPECT_EQ(Manager(scene()).Score, 0) << "a fresh game";
  EXPECT_EQ(GameMg::Thevalue, 5) << "same grid mode";
  Manager(scene()).Score = 5;
  Press("Home");
  EXPECT_EQ(settings.GetInt("HighScore4"), 5);
  Frames();
  EXPECT_EQ(scene().name(), "Menu");
}

TEST_F(GameFixture, HomeAfterANewBestStoresNothingMore) {
  StartGame(3);
  GameMg& mg = Manager(scene());
  mg.Score = 6;
  Master3::GameEnded = true;
  Frames();
  settings.SetInt("HighScore3", 6);
  Press("Home");
  EXPECT_EQ(settings.GetInt("HighScore3"), 6);
}

TEST_F(GameFixture, GameWithoutAGridChoiceHasNoBoardNoBestNoEvents) {
  // Loads the game directly, without a grid button pressed before it, so no board is chosen.
  engine.LoadSceneNow("Game");
  Frames(3);
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_EQ(Manager(scene()).HighScoreT->text, "Best \n0") << "the scene's own text";
}

TEST_F(GameFixture, PointEffectRisesFadesAndSwitchesItselfOff) {
  StartGame(3);
  GameMg& mg = Manager(scene());
  GameObject* p = engine.Instantiate(*mg.Point, {0.5f, 1, -2});
  // The effect has already taken its first step on creation: y is up by 1/30, and z is 0 although
  // -2 was asked for.
  EXPECT_EQ(p->position(), (Vec3{0.5f, 1 + 1.0f / 30, 0}));
  EXPECT_EQ(p->GetComponent<Sprite>()->color, (Color{1, 1, 1, 1}));
  Frames();
  const float alpha = 1 - 1.0f / 60;
  EXPECT_FLOAT_EQ(p->GetComponent<Sprite>()->color.a, alpha);
  // The rise shrinks with the alpha: after one frame alpha is 59/60, so this step adds 0.0328 to
  // the earlier 0.0333 and y is about 1.0661.
  EXPECT_FLOAT_EQ(p->position().y, 1 + 1.0f / 30 + alpha / 30);
  EXPECT_EQ(p->position().x, 0.5f);
  // With the frame above this makes 59, one short of a second at 60 frames per second; the next
  // frame switches the object off.
  Frames(58);
  EXPECT_TRUE(p->activeSelf());
  Frames(1);
  EXPECT_FALSE(p->activeSelf()) << "Kill 1 s after its start";
  EXPECT_EQ(p->position().x, 0.5f);
}

}  // namespace
}  // namespace vintrel
