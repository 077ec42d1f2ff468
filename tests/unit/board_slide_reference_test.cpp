// The slide step asks the physics whether the next cell is free: a short ray against the colliders
// the scene keeps listed as they are switched, moved and destroyed. A reference slide asks the
// cells themselves (does a switched-on object with a collider stand on the next cell?) and the
// two must leave the same dumps over long random games, with switched-off circles, dead ones,
// circles listed twice and circles off the board mixed in.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "game/GameMg.h"
#include "inspect/StateDump.h"

namespace vintrel {
namespace {

enum class Slider { Board, Reference };

constexpr int kDirections[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// How often the reference slide found the next cell taken and how often it moved a circle that
// was switched off: what the comparison went through.
struct Seen {
  long taken = 0;
  long movedOff = 0;
};

// The slide step by the rules, lanes from the leading edge back, each a walk of the whole list,
// with the free-cell test asked of the cells: every position is a cell centre, on the board or
// off it, and a collider is smaller than half a cell.
template <class Board>
void ReferenceSlide(const Board& board, const Scene& scene, int dx, int dy, Seen& seen) {
  using Cell = std::pair<float, float>;
  std::map<Cell, int> standing;  // switched-on objects with a collider, by cell
  const auto stands = [](const GameObject& o) { return o.activeInHierarchy() && o.hasCollider(); };
  for (const auto& o : scene.objects()) {
    if (stands(*o)) ++standing[{o->position().x, o->position().y}];
  }
  const bool horizontal = dx != 0;
  const int sign = horizontal ? dx : dy;
  for (int i = 0; i < Board::N; ++i) {
    const float lane = sign > 0 ? Board::e - static_cast<float>(i) : -Board::e + static_cast<float>(i);
    for (GameObject* c : board.Circles()) {
      const Vec3 p = c->position();
      const float at = horizontal ? p.x : p.y;
      if (at != lane) continue;
      const Cell ahead{p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)};
      if (standing[ahead] > 0) {
        ++seen.taken;
        continue;
      }
      if (sign > 0 ? !(at < Board::e) : !(at > -Board::e)) continue;
      if (stands(*c)) --standing[{p.x, p.y}];
      if (!c->activeSelf()) ++seen.movedOff;
      c->SetPosition({ahead.first, ahead.second, 0});
      if (auto* b = c->GetComponent<Blocks>()) b->Changevalue();
      if (stands(*c)) ++standing[ahead];
    }
  }
}

struct Game : testing::GameWorld {
  int n;
  Seen seen;

  explicit Game(int mode) : n(mode) {
    GameMg::Thevalue = 3;
    Board();
  }

  void Board() {
    engine.LoadSceneNow("Game");
    scene().Find("Board" + std::to_string(n))->SetActive(true);
  }
  template <class F>
  void WithBoard(F&& f) {
    VisitRunningBoard(scene(), [&](auto& b, std::string_view) { f(b); });
  }
  std::vector<GameObject*> Listed() {
    std::vector<GameObject*> list;
    WithBoard([&](auto& b) { list = b.Circles(); });
    return list;
  }
  void Move(int d, Slider slider) {
    WithBoard([&](auto& b) {
      if (slider == Slider::Reference) {
        ReferenceSlide(b, scene(), kDirections[d][0], kDirections[d][1], seen);
      } else {
        if (d == 0) b.forleft();
        if (d == 1) b.forRight();
        if (d == 2) b.forUp();
        if (d == 3) b.forDown();
      }
      if (d == 0) b.SpawnNewCirL();
      if (d == 1) b.SpawnNewCirR();
      if (d == 2) b.SpawnNewCirB();
      if (d == 3) b.SpawnNewCirU();
    });
  }
  // Takes the live circles away, keeping the switched-off ones listed in their order.
  void ClearLive() {
    const std::vector<GameObject*> listed = Listed();
    WithBoard([](auto& b) { b.ClearCircles(); });
    for (GameObject* c : listed) {
      if (c->activeSelf()) {
        engine.DestroyNow(c);
      } else {
        WithBoard([&](auto& b) { b.AppendCircle(c); });
      }
    }
  }
  void Place(float x, float y, int value, bool off) {
    GameObject* made = nullptr;
    WithBoard([&](auto& b) {
      made = engine.Instantiate(*b.circleNew, {x, y, 0});
      b.AppendCircle(made);
    });
    if (made == nullptr) return;
    auto* block = made->GetComponent<Blocks>();
    block->Myvalue = value;
    block->Mytext->number = value;
    if (off) made->SetActive(false);
  }
  void Clear() {
    std::vector<GameObject*> circles;
    for (const auto& o : scene().objects()) {
      if (o->GetComponent<Blocks>() != nullptr) circles.push_back(o.get());
    }
    for (GameObject* c : circles) engine.DestroyNow(c);
    WithBoard([](auto& b) { b.ClearCircles(); });
  }
  std::string Dump() { return DumpState(engine, DumpRecords{}); }
};

struct Played {
  std::vector<std::string> dumps;
  Seen seen;
};

// One game of `steps` random steps, the same steps for either slider.
Played Play(int n, unsigned seed, int steps, Slider slider) {
  Game game(n);
  std::mt19937 rng(seed);
  const auto below = [&](int k) { return static_cast<int>(rng() % static_cast<unsigned>(k)); };
  const auto cell = [&] { return static_cast<float>(below(n)) - static_cast<float>(n - 1) / 2; };
  constexpr int kValues[] = {1, 2, 3, 4, 7, 0, -5, INT_MIN, INT_MIN + 1, INT_MAX};
  Played run;
  for (int step = 0; step < steps; ++step) {
    const int roll = below(1000);
    const std::vector<GameObject*> listed = game.Listed();
    GameObject* some =
        listed.empty() ? nullptr : listed[static_cast<std::size_t>(below(static_cast<int>(listed.size())))];
    if (roll < 560) {
      game.Move(below(4), slider);
    } else if (roll < 700) {
      for (int f = below(40); f >= 0; --f) game.engine.Tick(InputFrame{});
    } else if (roll < 820) {
      // Now and then off the board, in no lane of one axis.
      const float dx = below(20) == 0 ? static_cast<float>(n) : 0.0f;
      // One draw a statement: the order of a call's arguments differs between compilers.
      const bool off = below(4) != 0;
      const int value = kValues[below(10)];
      const float y = cell();
      const float x = cell() + dx;
      game.Place(x, y, value, off);
    } else if (roll < 900) {
      if (some != nullptr) some->SetActive(false);
    } else if (roll < 910) {
      if (some != nullptr) some->SetActive(true);
    } else if (roll < 950) {
      if (some != nullptr) game.WithBoard([&](auto& b) { b.AppendCircle(some); });
    } else if (roll < 965) {
      game.engine.Tick(InputFrame{});
    } else if (roll < 968) {
      game.Clear();
    } else if (roll < 970) {
      game.Board();  // the scene again
    } else {
      run.dumps.push_back(game.Dump());
    }
  }
  run.dumps.push_back(game.Dump());
  run.seen = game.seen;
  return run;
}

struct Case {
  int n;
  unsigned seed;
};

class Reference : public ::testing::TestWithParam<Case> {};

TEST_P(Reference, DumpLikeTheSlideThatAsksTheCells) {
  const Case c = GetParam();
  constexpr int kSteps = 4000;
  const Played board = Play(c.n, c.seed, kSteps, Slider::Board);
  const Played reference = Play(c.n, c.seed, kSteps, Slider::Reference);
  ASSERT_EQ(board.dumps.size(), reference.dumps.size());
  for (std::size_t i = 0; i < board.dumps.size(); ++i) {
    ASSERT_EQ(board.dumps[i], reference.dumps[i]) << "dump " << i << " of " << board.dumps.size();
  }
  // Not vacuous: cells were found taken, and switched-off circles slid.
  EXPECT_GE(reference.seen.taken, 100);
  EXPECT_GE(reference.seen.movedOff, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Reference,
                         ::testing::Values(Case{3, 1}, Case{3, 2}, Case{3, 3}, Case{4, 4}, Case{4, 5},
                                           Case{5, 6}, Case{5, 7}),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           return std::to_string(p.param.n) + "x" + std::to_string(p.param.n) + "_seed" +
                                  std::to_string(p.param.seed);
                         });

// A game the bot would play: switched-off circles pile up on their own, dead ones shrink and are
// destroyed while the game goes on.
TEST(ReferenceAlone, NaturalGameMatchesTheSlideThatAsksTheCells) {
  const auto play = [](Slider slider) {
    Game game(3);
    std::mt19937 rng(11);
    std::vector<std::string> dumps;
    for (int move = 0; move < 6000; ++move) {
      for (int f = 0; f < 30; ++f) game.engine.Tick(InputFrame{});
      if (game.scene().ActiveWithTag("circle").size() >= 8) game.ClearLive();
      game.Move(static_cast<int>(rng() % 4), slider);
      if (move % 500 == 499) dumps.push_back(game.Dump());
    }
    return std::pair{dumps, game.seen};
  };
  const auto [board, unused] = play(Slider::Board);
  const auto [reference, seen] = play(Slider::Reference);
  ASSERT_EQ(board.size(), reference.size());
  for (std::size_t i = 0; i < board.size(); ++i) ASSERT_EQ(board[i], reference[i]) << "dump " << i;
  EXPECT_GE(seen.taken, 100);
  EXPECT_GE(seen.movedOff, 100);
}

}  // namespace
}  // namespace vintrel
