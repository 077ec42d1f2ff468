/*
 * Checks the slide step: which circles move, what the move costs them, and how dead or
 * switched-off circles get in the way. The table calls the slides by name, without frames or
 * spawns, so each result comes from the slides alone. Two tests then follow a circle that has
 * reached 0, first tagged dead while still on, later switched off. The last one plays random input
 * through whole frames and checks what must hold on the board after each.
 */
#include <cmath>
#include <sstream>

#include "GameFixture.h"

namespace vintrel {
namespace {

using testing::GameFixture;

struct Start {
  float x, y;
  int value;
};
struct End {
  float x, y;
  const char* text;
};
// The ops are method names handed to Call in order. Since they only slide, no circle is added and
// expected[i] belongs to circles[i].
struct SlideCase {
  const char* what;
  int n;
  std::vector<Start> circles;
  std::vector<const char*> ops;
  std::vector<End> expected;  // in list order
};

// Lets the test library print a failing case by its description. It must stay in the namespace of
// SlideCase to be found.
std::ostream& operator<<(std::ostream& os, const SlideCase& c) {
  return os << c.what;
}

class Slide : public GameFixture, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slide, MovesEachCircleAtMostOneCellAndCountsItDown) {
  const SlideCase& c = GetParam();
  EmptyBoard(c.n);
  std::vector<GameObject*> made;
  for (const Start& s : c.circles) made.push_back(Place(s.x, s.y, s.value));
  for (const char* op : c.ops) Call(op);
  // Guards the indexing of expected in the loop below.
  ASSERT_EQ(made.size(), c.expected.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    // Exact comparison works because positions are whole or half numbers and change by whole
    // cells, which floats hold exactly.
    EXPECT_EQ(At(made[i]), (Vec2{c.expected[i].x, c.expected[i].y})) << c.what << ", circle " << i;
    EXPECT_EQ(Text(made[i]), c.expected[i].text) << c.what << ", circle " << i;
    EXPECT_EQ(made[i]->position().z, 0.0f);
  }
}

// A cell moved costs one count and a blocked move costs nothing. From (1, 1) with 3, three left
// slides go to 0, to -1 and then stay, leaving 1. Circles nearest the leading edge go first, so in
// a row at 0 and 1 the front one frees its cell and both advance, whatever their list order.
INSTANTIATE_TEST_SUITE_P(
    Table, Slide,
    ::testing::Values(
        SlideCase{"3x3 on the leading edge", 3, {{-1, 0, 3}}, {"forleft"}, {{-1, 0, "3"}}},
        SlideCase{"3x3 one cell per step", 3, {{1, 1, 3}}, {"forleft"}, {{0, 1, "2"}}},
        SlideCase{"3x3 three steps", 3, {{1, 1, 3}}, {"forleft", "forleft", "forleft"}, {{-1, 1, "1"}}},
        SlideCase{"3x3 blocked pair", 3, {{-1, 0, 3}, {0, 0, 3}}, {"forleft"}, {{-1, 0, "3"}, {0, 0, "3"}}},
        SlideCase{"3x3 full row left",
                  3,
                  {{-1, 0, 3}, {0, 0, 3}, {1, 0, 3}},
                  {"forleft"},
                  {{-1, 0, "3"}, {0, 0, "3"}, {1, 0, "3"}}},
        SlideCase{"3x3 full column up",
                  3,
                  {{0, -1, 3}, {0, 0, 3}, {0, 1, 3}},
                  {"forUp"},
                  {{0, -1, "3"}, {0, 0, "3"}, {0, 1, "3"}}},
        SlideCase{"3x3 a line with a gap ahead advances together",
                  3,
                  {{1, 0, 3}, {0, 0, 3}},
                  {"forleft"},
                  {{0, 0, "2"}, {-1, 0, "2"}}},
        SlideCase{"3x3 list order does not matter",
                  3,
                  {{0, 0, 3}, {1, 0, 3}},
                  {"forleft"},
                  {{-1, 0, "2"}, {0, 0, "2"}}},
        SlideCase{"3x3 right and down",
                  3,
                  {{-1, 1, 5}},
                  {"forRight", "forDown", "forDown", "forRight"},
                  {{1, -1, "1"}}},
        SlideCase{"3x3 a 1 moves to 0 and is not moved again", 3, {{1, 0, 1}}, {"forleft"}, {{0, 0, "0"}}},
        SlideCase{"4x4 left then up", 4, {{0.5f, 0.5f, 5}}, {"forleft", "forUp"}, {{-0.5f, 1.5f, "3"}}},
        SlideCase{"4x4 never left of -1.5", 4, {{-1.5f, 0.5f, 5}}, {"forleft"}, {{-1.5f, 0.5f, "5"}}},
        SlideCase{"4x4 right to the edge",
                  4,
                  {{-1.5f, -1.5f, 5}},
                  {"forRight", "forRight", "forRight", "forRight"},
                  {{1.5f, -1.5f, "2"}}},
        SlideCase{"5x5 corner stays", 5, {{2, -2, 9}}, {"forRight", "forDown"}, {{2, -2, "9"}}},
        SlideCase{"5x5 corner moves left", 5, {{2, -2, 9}}, {"forleft"}, {{1, -2, "8"}}},
        SlideCase{"5x5 full row right",
                  5,
                  {{-2, 2, 9}, {-1, 2, 9}, {0, 2, 9}, {1, 2, 9}, {2, 2, 9}},
                  {"forRight"},
                  {{-2, 2, "9"}, {-1, 2, "9"}, {0, 2, "9"}, {1, 2, "9"}, {2, 2, "9"}}}),
    [](const auto& tc) { return std::to_string(tc.index); });

TEST_F(GameFixture, DeadButActiveCircleBlocksAndMovesToMinusOneSwitchedOffBlocksNothing) {
  EmptyBoard(3);
  GameObject* dying = Place(1, 0, 1);
  // The 1 becomes 0 on arrival, and the tag changes within the call, before any frame runs.
  Call("forleft");  // (0, 0), dead
  ASSERT_EQ(dying->tag(), "dead");
  GameObject* behind = Place(1, 0, 3);
  Call("forleft");  // the dead circle's own next cell is free, so it moves and the one behind follows
  EXPECT_EQ(At(dying), (Vec2{-1, 0}));
  // A dead circle that is still on keeps counting, so it passes 0.
  EXPECT_EQ(Text(dying), "-1");
  EXPECT_EQ(At(behind), (Vec2{0, 0}));
  EXPECT_EQ(dying->tag(), "dead") << "no second death";

  Frames(30);  // switched off 0.5 s after its death
  ASSERT_FALSE(dying->activeSelf());
  Call("forleft");
  // Both circles now stand on (-1, 0); the one switched off no longer stops the ray.
  EXPECT_EQ(At(behind), (Vec2{-1, 0})) << "a switched-off circle blocks nothing";
}

TEST_F(GameFixture, DeadCircleStillOnBlocksTheCellItStandsOn) {
  EmptyBoard(3);
  GameObject* dead = Place(-1, 0, 1);
  // Counts the circle down where it stands. At the left edge it has no cell to move on to, unlike
  // the dead circle in the test before, so the live one behind is held.
  dead->GetComponent<Blocks>()->Changevalue();
  ASSERT_EQ(dead->tag(), "dead");
  GameObject* live = Place(0, 0, 3);
  Call("forleft");
  EXPECT_EQ(At(live), (Vec2{0, 0}));
}

// Random keys and touches, frame after frame: every circle stands on a cell centre at depth 0, no
// two live circles share a cell and there are never more than N x N of them. (A new circle may
// enter on the cell of a circle that just died there, so dead ones are left out.)
TEST_F(GameFixture, RandomInputKeepsCirclesOnDistinctCellCentres) {
  const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down};
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                               TouchPhase::Ended, TouchPhase::Cancelled};
  for (int n = 3; n <= 5; ++n) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      // Input has a generator of its own, so the number of draws the game makes does not alter the
      // keys and touches. Both seeds are fixed, so a failure can be repeated.
      Random input(seed * 7919);
      engine.random().Seed(seed);
      EmptyBoard(n, 2 + n);
      // The comparison counts as 1 or 0: an even board starts at (0.5, 0.5), an odd one at (0, 0).
      Place(0.5f * static_cast<float>(n % 2 == 0), 0.5f * static_cast<float>(n % 2 == 0));
      const float e = static_cast<float>(n - 1) / 2;
      for (int frame = 0; frame < 1500; ++frame) {
        // Range leaves out its upper bound, as the index into four keys needs. A key is released
        // in about half of the frames.
        if (input.Range(0, 2) == 0) next.Release(keys[input.Range(0, 4)]);
        if (input.Range(0, 3) == 0) {
          // Phases are drawn without regard to order, so a touch may end without having begun, and
          // up to three finger ids mix.
          next.AddTouch(
              {input.Range(0, 3),
               {static_cast<float>(input.Range(-50, 1200)), static_cast<float>(input.Range(-50, 2000))},
               phases[input.Range(0, 5)]});
        }
        Frames();
        std::vector<Vec2> seen;
        // Goes through the scene, not the board's list, so circles already dropped from the list
        // are checked too.
        for (const auto& o : scene().objects()) {
          if (!o->GetComponent<Blocks>()) continue;
          const Vec3 p = o->position();
          ASSERT_EQ(p.z, 0.0f);
          // Shifts cell centres to whole numbers from 0 to n - 1: for n = 4, -1.5 becomes 0 and
          // 1.5 becomes 3.
          const float fx = p.x + e, fy = p.y + e;
          ASSERT_TRUE(fx == std::floor(fx) && fx >= 0 && fx <= 2 * e) << p.x;
          ASSERT_TRUE(fy == std::floor(fy) && fy >= 0 && fy <= 2 * e) << p.y;
          // Comes after the cell checks, so dead and switched-off circles must still stand on a
          // cell centre; they are left out of the sharing check only.
          if (!o->activeSelf() || o->tag() != "circle") continue;
          for (Vec2 s : seen) ASSERT_FALSE(s == (Vec2{p.x, p.y})) << "two live circles on one cell";
          seen.push_back({p.x, p.y});
        }
        ASSERT_LE(seen.size(), static_cast<std::size_t>(n * n));
      }
    }
  }
}

}  // namespace
}  // namespace vintrel
