/*
 * Feeds keys and touches to a running board frame by frame and checks the moves that come of them,
 * then the end flag and the board's start. Events are put into next and take effect when Frames()
 * runs. Each move slides the circles and then spawns one, so tests that care where it enters queue
 * the random draws beforehand, in the order of the moves. The end flags are static per board size
 * and outlive a scene, which is why some tests load the scene again and look at them afterwards.
 */
#include "GameFixture.h"
#include "board/Masters.h"

namespace vintrel {
namespace {

using testing::GameFixture;

// The points are in pixels with y growing upwards: going from y 100 to y 121 is an up move.
struct SwipeCase {
  const char* what;
  Vec2 from, to;
  Vec2 expected;  // where a circle that starts at (0, 0) of the 3 x 3 board ends
};

// Takes the parameter through WithParamInterface because GameFixture already is a test class, and
// TestWithParam would bring in a second test base.
class Swipe : public GameFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, ThresholdAndAxisRules) {
  const SwipeCase& c = GetParam();
  EmptyBoard(3);
  GameObject* circle = Place(0, 0);
  engine.random().Queue(1);  // a spawn after a move enters at the edge's last cell
  next.AddTouch({0, c.from, TouchPhase::Began});
  Frames();
  next.AddTouch({0, c.to, TouchPhase::Ended});
  Frames();
  EXPECT_EQ(At(circle), c.expected) << c.what;
  // A swipe that is refused must not spawn either, so the list stays at the one circle.
  const bool moved = !(c.expected == Vec2{0, 0});
  EXPECT_EQ(Listed().size(), moved ? 2u : 1u) << c.what << ": a move always spawns here";
}

// The longer axis decides and must exceed 20 px. Travel of 30 and 29 goes right, 29 and -30 goes
// down, and 30 and 30 has no longer axis, so nothing moves.
INSTANTIATE_TEST_SUITE_P(Table, Swipe,
                         ::testing::Values(SwipeCase{"20 px up is no swipe", {100, 100}, {100, 120}, {0, 0}},
                                           SwipeCase{"21 px up", {100, 100}, {100, 121}, {0, 1}},
                                           SwipeCase{"equal travel", {100, 100}, {130, 130}, {0, 0}},
                                           SwipeCase{"dx 30 dy 29 is right", {100, 100}, {130, 129}, {1, 0}},
                                           SwipeCase{"dx 29 dy -30 is down", {100, 100}, {129, 70}, {0, -1}},
                                           SwipeCase{"left", {300, 100}, {200, 110}, {-1, 0}},
                                           SwipeCase{"ends where it began", {50, 50}, {50, 50}, {0, 0}}),
                         [](const auto& tc) { return std::to_string(tc.index); });

TEST_F(GameFixture, CancelledTouchMakesNoMove) {
  EmptyBoard(3);
  GameObject* circle = Place(0, 0);
  next.AddTouch({0, {0, 0}, TouchPhase::Began});
  Frames();
  // Going 300 px up is far past the threshold, so an Ended here would be an up move. Neither Moved
  // nor Cancelled may act on it.
  next.AddTouch({0, {0, 300}, TouchPhase::Moved});
  Frames();
  next.AddTouch({0, {0, 300}, TouchPhase::Cancelled});
  Frames();
  EXPECT_EQ(At(circle), (Vec2{0, 0}));
}

TEST_F(GameFixture, SecondFingerOverwritesTheStartPoint) {
  EmptyBoard(3);
  GameObject* circle = Place(0, 0);
  // One draw for each of the two moves. The spawns enter at (1, 1) and (1, -1), out of the
  // circle's way.
  engine.random().Queue(1);
  engine.random().Queue(1);
  next.AddTouch({1, {100, 100}, TouchPhase::Began});
  Frames();
  next.AddTouch({2, {500, 500}, TouchPhase::Began});
  Frames();
  // A ends at (100, 400): judged against B's start (500, 500): dx -400, dy -100, a left move.
  next.AddTouch({1, {100, 400}, TouchPhase::Ended});
  Frames();
  EXPECT_EQ(At(circle), (Vec2{-1, 0}));
  // B ends at (100, 460): judged against A's end point (100, 400): 60 up.
  next.AddTouch({2, {100, 460}, TouchPhase::Ended});
  Frames();
  EXPECT_EQ(At(circle), (Vec2{-1, 1}));
}

TEST_F(GameFixture, KeysRunLeftRightUpDownThenTouches) {
  EmptyBoard(3);
  GameObject* circle = Place(0, 0, 9);
  engine.random().Queue(1);   // left's spawn: right column, y = 1
  engine.random().Queue(-1);  // up's spawn: bottom row, x = -1
  // Released in the opposite order to the one expected. The circle reaches (-1, 1) either way, so
  // it is the places of the two spawns that show left ran first.
  next.Release(Key::Up);
  next.Release(Key::Left);
  Frames();
  EXPECT_EQ(At(circle), (Vec2{-1, 1}));
  const auto list = Listed();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(At(list[1]), (Vec2{1, 1})) << "left's spawn, already on the leading edge of the up move";
  EXPECT_EQ(At(list[2]), (Vec2{-1, -1}));
  // Two moves of one cell each take the 9 down to 7.
  EXPECT_EQ(Text(circle), "7");

  // A key and a swipe that end in the same frame: the key's move first.
  engine.random().Queue(0);
  engine.random().Queue(0);
  next.AddTouch({0, {0, 0}, TouchPhase::Began});
  Frames();
  next.Release(Key::Right);
  next.AddTouch({0, {0, -100}, TouchPhase::Ended});
  Frames();
  EXPECT_EQ(At(circle), (Vec2{0, 0}));  // right to (0, 1), then down to (0, 0)
}

TEST_F(GameFixture, HoldingOrPressingAKeyDoesNothingButReleaseMoves) {
  EmptyBoard(3);
  GameObject* circle = Place(0, 0);
  Frames(3);
  EXPECT_EQ(At(circle), (Vec2{0, 0}));
  // No draw is queued: the spawn enters the left column after the slide and cannot affect where
  // this circle ends.
  next.Release(Key::Right);
  Frames();
  EXPECT_EQ(At(circle), (Vec2{1, 0}));
}

// The flag is a static of each board class, so the case carries its address and the test reads it
// afresh after each frame.
struct FullBoardCase {
  int n;
  bool* ended;
};

class FullBoard : public GameFixture, public ::testing::WithParamInterface<FullBoardCase> {};

TEST_P(FullBoard, ReportedOneFrameAfterTheFillingMoveDeadNotCounted) {
  const auto [n, ended] = GetParam();
  EmptyBoard(n);
  // Cells are centred on the origin: for n = 4 this is 1.5, and they run from -1.5 to 1.5.
  const float e = static_cast<float>(n - 1) / 2;
  GameObject* last = nullptr;
  for (int ix = 0; ix < n; ++ix) {
    for (int iy = 0; iy < n; ++iy) {
      // The top right corner is left for the circle that fills the board below.
      if (ix == n - 1 && iy == n - 1) continue;
      last = Place(-e + static_cast<float>(ix), -e + static_cast<float>(iy));
    }
  }
  last->SetTag("dead");  // a dead circle is not counted
  Place(e, e);
  Frames();
  EXPECT_FALSE(*ended);
  // Completes the count of n x n live circles without a move, so only the per-frame check can
  // notice it.
  last->SetTag("circle");
  EXPECT_FALSE(*ended) << "the check runs in the next frame";
  Frames();
  EXPECT_TRUE(*ended);
  EXPECT_TRUE(scene().Find("EndMSG")->activeSelf());
  // Moves still run after the end.
  next.Release(Key::Left);
  Frames();
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullBoard,
                         ::testing::Values(FullBoardCase{3, &Master3::GameEnded},
                                           FullBoardCase{4, &Master4::GameEnded},
                                           FullBoardCase{5, &Master5::GameEnded}),
                         [](const auto& tc) { return "N" + std::to_string(tc.param.n); });

TEST_F(GameFixture, GameEndedIsClearedOnlyByAStartOfTheSameClass) {
  // Both flags are set by hand. Loading the scene leaves them alone; switching a board on clears
  // the one of its own class.
  Master3::GameEnded = true;
  Master4::GameEnded = true;
  engine.LoadSceneNow("Game");
  scene().Find("Board4")->SetActive(true);
  EXPECT_TRUE(Master3::GameEnded);
  EXPECT_FALSE(Master4::GameEnded);
  engine.LoadSceneNow("Game");
  scene().Find("Board3")->SetActive(true);
  EXPECT_FALSE(Master3::GameEnded);
}

TEST_F(GameFixture, StartFitsTheCameraAndPlacesTheFirstCircle) {
  // A 4 x 4 board has no middle cell, as its centres lie at 0.5 and 1.5 either side of zero, so
  // its first circle stands at (0.5, 0.5).
  const std::vector<std::tuple<int, Vec2>> cases{{3, {0, 0}}, {4, {0.5f, 0.5f}}, {5, {0, 0}}};
  for (const auto& [n, first] : cases) {
    engine.LoadSceneNow("Game");
    // Switching the board on runs its start at once, so the checks need no frame in between.
    scene().Find("Board" + std::to_string(n))->SetActive(true);
    EXPECT_EQ(FindCamera(scene())->orthographicSize, static_cast<float>(n));
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_EQ(At(Listed()[0]), first);
  }
}

}  // namespace
}  // namespace vintrel
