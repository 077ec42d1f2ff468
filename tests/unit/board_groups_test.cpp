// The slide step moves switched-off circles as groups written out only when read. Long games with
// many switched-off circles and fixtures mixed in must dump exactly what a plain lane-by-lane
// slide gives.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "game/GameMg.h"
#include "inspect/StateDump.h"
#include "platform/physics/Raycast.h"

namespace vintrel {
namespace {

enum class Slider { Board, Reference };

constexpr int kDirections[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// The slide step as the rules put it: lanes from the leading edge back, each a walk of the whole
// list, every circle of the lane one cell on when the ray finds the next cell free.
template <class Board>
void ReferenceSlide(const Board& board, const Scene& scene, int dx, int dy) {
  const bool horizontal = dx != 0;
  const int sign = horizontal ? dx : dy;
  const Vec2 direction{static_cast<float>(dx), static_cast<float>(dy)};
  for (int i = 1; i < Board::N; ++i) {
    const float lane = sign > 0 ? Board::e - static_cast<float>(i) : -Board::e + static_cast<float>(i);
    const std::vector<GameObject*> list = board.Circles();
    for (GameObject* c : list) {
      const Vec3 p = c->position();
      if ((horizontal ? p.x : p.y) != lane) continue;
      const Vec2 start{p.x + 0.5f * static_cast<float>(dx), p.y + 0.5f * static_cast<float>(dy)};
      if (Raycast(scene, start, direction, 0.5f)) continue;
      c->SetPosition({p.x + static_cast<float>(dx), p.y + static_cast<float>(dy), 0});
      if (auto* b = c->GetComponent<Blocks>()) b->Changevalue();
    }
  }
}

struct Game : testing::GameWorld {
  int n;
  std::size_t mostHeld = 0;  // the most listed circles the walk went past in groups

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
        ReferenceSlide(b, scene(), kDirections[d][0], kDirections[d][1]);
      } else {
        if (d == 0) b.forleft();
        if (d == 1) b.forRight();
        if (d == 2) b.forUp();
        if (d == 3) b.forDown();
        const std::size_t walked = b.Walk().entries().size();
        const std::size_t listed = b.Circles().size();
        if (listed > walked) mostHeld = std::max(mostHeld, listed - walked);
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
  std::size_t mostHeld = 0;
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
      // Now and then off the cell centres or off the board, where no lane takes it.
      const float dx = below(10) == 0 ? 0.5f : below(20) == 0 ? static_cast<float>(n) : 0.0f;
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
      // Reads of one circle between moves, as a test or a tool would make them.
      if (some != nullptr && below(2) == 0) (void)some->position();
      if (some != nullptr && below(2) == 0) (void)some->GetComponent<Blocks>();
    } else if (roll < 968) {
      game.Clear();
    } else if (roll < 970) {
      game.Board();  // the scene again, with groups held
    } else {
      run.dumps.push_back(game.Dump());
    }
  }
  run.dumps.push_back(game.Dump());
  run.mostHeld = game.mostHeld;
  return run;
}

struct Case {
  int n;
  unsigned seed;
};

class Groups : public ::testing::TestWithParam<Case> {};

TEST_P(Groups, DumpLikeThePlainSlideOverLongGames) {
  const Case c = GetParam();
  constexpr int kSteps = 4000;
  const Played grouped = Play(c.n, c.seed, kSteps, Slider::Board);
  const Played plain = Play(c.n, c.seed, kSteps, Slider::Reference);
  ASSERT_EQ(grouped.dumps.size(), plain.dumps.size());
  for (std::size_t i = 0; i < grouped.dumps.size(); ++i) {
    ASSERT_EQ(grouped.dumps[i], plain.dumps[i]) << "dump " << i << " of " << grouped.dumps.size();
  }
  // Not vacuous: the walk did go past many switched-off circles in groups.
  EXPECT_GE(grouped.mostHeld, 5u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Groups,
                         ::testing::Values(Case{3, 1}, Case{3, 2}, Case{3, 3}, Case{4, 4}, Case{4, 5},
                                           Case{5, 6}, Case{5, 7}),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           return std::to_string(p.param.n) + "x" + std::to_string(p.param.n) + "_seed" +
                                  std::to_string(p.param.seed);
                         });

// A game the bot would play: switched-off circles pile up on their own, with only the odd read.
TEST(GroupsAlone, NaturalGameMatchesThePlainSlide) {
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
    return std::pair{dumps, game.mostHeld};
  };
  const auto [grouped, held] = play(Slider::Board);
  const auto [plain, unused] = play(Slider::Reference);
  ASSERT_EQ(grouped.size(), plain.size());
  for (std::size_t i = 0; i < grouped.size(); ++i) ASSERT_EQ(grouped[i], plain[i]) << "dump " << i;
  EXPECT_GE(held, 5u);
}

}  // namespace
}  // namespace vintrel
