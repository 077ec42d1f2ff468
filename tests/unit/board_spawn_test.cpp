/*
 * Checks where a new circle enters after a move and when dead circles are cleared away. Each spawn
 * method serves one edge and takes one random draw as its first candidate, so the tests queue that
 * draw and call the method directly. The later tests kill circles with Changevalue and watch them
 * leave the list first and the scene some frames afterwards.
 */
#include <algorithm>
#include "GameFixture.h"

namespace vintrel {
namespace {

using testing::GameFixture;

// On odd boards the draw is the coordinate itself; on 4 x 4 it is an index, so 0 means -1.5 and 3
// means 1.5. When placed is false, at is not read.
struct SpawnCase {
  const char* what;
  int n;
  std::vector<Vec2> taken;  // live circles before the spawn
  const char* spawn;
  int draw;
  bool placed;
  Vec2 at;
};

class Spawn : public GameFixture, public ::testing::WithParamInterface<SpawnCase> {};

// The letter is not the entry edge for L and R: SpawnNewCirL enters on the right and SpawnNewCirR
// on the left, while U is the top and B the bottom.
TEST_P(Spawn, EntersAtTheFirstFreeCellFromTheCandidateUpwards) {
  const SpawnCase& c = GetParam();
  EmptyBoard(c.n);
  for (Vec2 p : c.taken) Place(p.x, p.y);
  engine.random().Queue(c.draw);
  Call(c.spawn);
  const auto list = Listed();
  ASSERT_EQ(list.size(), c.taken.size() + (c.placed ? 1 : 0)) << c.what;
  if (c.placed) {
    EXPECT_EQ(At(list.back()), c.at) << c.what;
  }
  VisitRunningBoard(scene(),
                    [](auto& b, std::string_view) { EXPECT_TRUE(b.PendingEdgePositions().empty()); });
  // The draw is used up even when the edge has no room.
  EXPECT_EQ(engine.random().QueuedCount(), 0u);
}

// The scan goes towards higher coordinates and does not wrap. With -1 and 0 taken, a draw of -1
// ends at 1; with only 1 taken, a draw of 1 places nothing although two cells are free.
INSTANTIATE_TEST_SUITE_P(
    Table, Spawn,
    ::testing::Values(
        SpawnCase{"3x3 candidate 1 taken, no going back", 3, {{1, 1}}, "SpawnNewCirL", 1, false, {}},
        SpawnCase{"3x3 candidate 0", 3, {{1, 1}}, "SpawnNewCirL", 0, true, {1, 0}},
        SpawnCase{"3x3 candidate -1", 3, {{1, 1}}, "SpawnNewCirL", -1, true, {1, -1}},
        SpawnCase{"3x3 scan skips taken cells", 3, {{1, -1}, {1, 0}}, "SpawnNewCirL", -1, true, {1, 1}},
        SpawnCase{"3x3 left edge", 3, {}, "SpawnNewCirR", 0, true, {-1, 0}},
        SpawnCase{"3x3 top edge", 3, {{0, 1}}, "SpawnNewCirU", 0, true, {1, 1}},
        SpawnCase{"3x3 full edge", 3, {{1, -1}, {1, 0}, {1, 1}}, "SpawnNewCirL", -1, false, {}},
        SpawnCase{"4x4 bottom row, draw index 0", 4, {}, "SpawnNewCirB", 0, true, {-1.5f, -1.5f}},
        SpawnCase{"4x4 bottom row, draw index 3", 4, {}, "SpawnNewCirB", 3, true, {1.5f, -1.5f}},
        SpawnCase{"4x4 right edge scan", 4, {{1.5f, -0.5f}}, "SpawnNewCirL", 1, true, {1.5f, 0.5f}},
        SpawnCase{"5x5 top row, four taken",
                  5,
                  {{-2, 2}, {-1, 2}, {0, 2}, {1, 2}},
                  "SpawnNewCirU",
                  -2,
                  true,
                  {2, 2}},
        SpawnCase{"5x5 top row, four taken, late candidate",
                  5,
                  {{-2, 2}, {-1, 2}, {0, 2}, {1, 2}},
                  "SpawnNewCirU",
                  1,
                  true,
                  {2, 2}},
        SpawnCase{
            "5x5 circles off the edge do not count", 5, {{1, 1}, {2, 1}}, "SpawnNewCirU", 2, true, {2, 2}}),
    [](const auto& tc) { return std::to_string(tc.index); });

TEST_F(GameFixture, DeadCirclesLeaveTheListOnlyInACallThatPlacesOne) {
  EmptyBoard(3);
  GameObject* a = Place(0, 0, 1);
  GameObject* b = Place(0, 1, 1);
  Place(1, -1);
  Place(1, 0);
  Place(1, 1);
  a->GetComponent<Blocks>()->Changevalue();
  b->GetComponent<Blocks>()->Changevalue();
  engine.random().Queue(-1);
  Call("SpawnNewCirL");  // right edge full: nothing placed, no clean-up
  EXPECT_EQ(Listed().size(), 5u);
  engine.random().Queue(0);
  Call("SpawnNewCirR");
  const auto list = Listed();
  // Five listed, less the two dead, plus the new one.
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(std::count(list.begin(), list.end(), a) + std::count(list.begin(), list.end(), b), 0);
  auto inScene = [&](const GameObject* o) {
    // Compares addresses only, because the object may be destroyed by the time this is asked.
    for (const auto& p : scene().objects()) {
      if (p.get() == o) return true;
    }
    return false;
  };
  // At 60 frames a second 0.2 s is twelve frames, so the eleventh is the last with both present.
  Frames(11);
  EXPECT_TRUE(inScene(a) && inScene(b)) << "still in the scene until 0.2 s after the clean-up";
  Frames(1);
  EXPECT_FALSE(inScene(a) || inScene(b));
  int circles = 0;
  for (const auto& o : scene().objects()) circles += o->GetComponent<Blocks>() ? 1 : 0;
  EXPECT_EQ(circles, 4);
}

TEST_F(GameFixture, DeadCircleOnTheEntryEdgeDoesNotBlockTheNewCircle) {
  EmptyBoard(3);
  GameObject* dying = Place(1, 0, 1);
  // Takes the 1 to 0 on (1, 0), the very cell that the queued draw picks.
  dying->GetComponent<Blocks>()->Changevalue();
  engine.random().Queue(0);
  Call("SpawnNewCirL");
  const auto list = Listed();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(At(list.back()), (Vec2{1, 0})) << "entered on the dead circle's cell";
  EXPECT_EQ(std::count(list.begin(), list.end(), dying), 0);
}

}  // namespace
}  // namespace vintrel
