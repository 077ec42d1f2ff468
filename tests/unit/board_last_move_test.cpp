// The board's record of its latest move: which way, whether the slide moved a circle, whether one
// entered. It is kept for the feedback and is not part of any dump.
#include "GameFixture.h"

namespace vintrel {
namespace {

using testing::GameFixture;

struct Cell {
  float x, y;
};

struct LastMoveCase {
  const char* what;
  std::vector<Cell> circles;  // 3 x 3, each showing 9
  std::vector<Key> released;  // in one frame
  int candidate;              // where the spawn's scan starts
  Direction direction;
  bool moved;
  bool entered;
};

std::ostream& operator<<(std::ostream& os, const LastMoveCase& c) {
  return os << c.what;
}

LastMove LastOf(const Scene& scene) {
  LastMove last;
  VisitRunningBoard(scene, [&](const auto& b, std::string_view) { last = b.lastMove(); });
  return last;
}

class LastMoveOfAKey : public GameFixture, public ::testing::WithParamInterface<LastMoveCase> {};

TEST_P(LastMoveOfAKey, SaysWhatTheMoveDid) {
  const LastMoveCase& c = GetParam();
  EmptyBoard(3);
  for (const Cell& at : c.circles) Place(at.x, at.y, 9);
  for (std::size_t i = 0; i < c.released.size(); ++i) engine.random().Queue(c.candidate);
  for (Key k : c.released) next.Release(k);
  Frames();
  const LastMove last = LastOf(scene());
  EXPECT_EQ(last.frame, engine.frame());
  EXPECT_EQ(last.direction, c.direction);
  EXPECT_EQ(last.moved, c.moved);
  EXPECT_EQ(last.entered, c.entered);
}

// Two full rows (y = 0 and 1) and a pair on the bottom row that slides left, leaving (1, -1) free
// below a scan that starts at 0.
const std::vector<Cell> kTwoRowsAndAPair{{-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, -1}, {1, -1}};
const std::vector<Cell> kFull{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
const std::vector<Key> kLeft{Key::Left};

INSTANTIATE_TEST_SUITE_P(
    Table, LastMoveOfAKey,
    ::testing::Values(
        LastMoveCase{"a slide and an entry", {{1, 0}}, kLeft, 1, Direction::Left, true, true},
        LastMoveCase{"against the edge", {{-1, 0}}, kLeft, 1, Direction::Left, false, true},
        LastMoveCase{"right", {{-1, 0}}, {Key::Right}, 1, Direction::Right, true, true},
        LastMoveCase{"down", {{0, 1}}, {Key::Down}, 1, Direction::Down, true, true},
        LastMoveCase{"no room to enter", kTwoRowsAndAPair, kLeft, 0, Direction::Left, true, false},
        LastMoveCase{"a full board", kFull, {Key::Up}, 0, Direction::Up, false, false},
        LastMoveCase{"two keys: the later", {{0, 0}}, {Key::Left, Key::Up}, 1, Direction::Up, true, true}),
    [](const auto& tc) { return std::to_string(tc.index); });

TEST_F(GameFixture, ASwipeIsRecordedOnlyWhenTheBoardTakesIt) {
  EmptyBoard(3);
  Place(0, 0, 9);
  const auto last = [&] { return LastOf(scene()); };
  next.AddTouch({1, {100, 100}, TouchPhase::Began});
  Frames();
  next.AddTouch({1, {100, 120}, TouchPhase::Ended});  // 20 px: no swipe
  Frames();
  EXPECT_EQ(last().frame, 0) << "no move yet";
  next.AddTouch({2, {100, 100}, TouchPhase::Began});
  Frames();
  next.AddTouch({2, {100, 79}, TouchPhase::Ended});  // 21 px down
  Frames();
  EXPECT_EQ(last().frame, engine.frame());
  EXPECT_EQ(last().direction, Direction::Down);
  EXPECT_TRUE(last().moved);
  // Calling a slide step alone, as a script may, is no move of the player's.
  const FrameNo swiped = engine.frame();
  Frames();
  Call("forleft");
  EXPECT_EQ(last().frame, swiped);
}

}  // namespace
}  // namespace vintrel
