// One swipe's work (slide step + spawn) on each board size, on an empty, a half-full and a full board.
#include <benchmark/benchmark.h>

#include <array>

#include "Rig.h"
#include "circles/Blocks.h"
#include "platform/engine/Numbers.h"

namespace vintrel::bench {
namespace {

enum Fill { kEmpty, kHalf, kFull };
constexpr std::array<Key, 4> kKeys{Key::Left, Key::Up, Key::Right, Key::Down};

void BM_Move(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto fill = static_cast<Fill>(state.range(1));
  Rig rig;
  rig.StartGame(n);
  rig.ClearBoard();
  // Every cell (full) or every other one (half), with the grid mode's starting number.
  const int value = GameMg::Thevalue;
  const float e = static_cast<float>(n - 1) / 2;
  std::vector<GameObject*> circles;
  std::vector<Vec3> cells;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      if (fill == kEmpty || (fill == kHalf && (x + y) % 2 != 0)) continue;
      circles.push_back(rig.Place(static_cast<float>(x) - e, static_cast<float>(y) - e, value));
      cells.push_back(circles.back()->position());
    }
  }
  std::size_t turn = 0;
  for (auto _ : state) {
    const std::function<void()> swipe = rig.Swipe(kKeys[turn++ % kKeys.size()]);
    state.SetIterationTime(Seconds(swipe));
    // Back to the same board: the spawned circle goes, the others return with their numbers.
    for (GameObject* c : rig.Listed()) {
      if (std::find(circles.begin(), circles.end(), c) == circles.end()) rig.engine().DestroyNow(c);
    }
    for (std::size_t i = 0; i < circles.size(); ++i) {
      circles[i]->SetPosition(cells[i]);
      auto* b = circles[i]->GetComponent<Blocks>();
      b->Myvalue = value;
      b->Mytext->number = value;
    }
    rig.SetListed(circles);
  }
  state.counters["circles"] = static_cast<double>(circles.size());
}

BENCHMARK(BM_Move)
    ->ArgNames({"n", "fill"})
    ->ArgsProduct({{3, 4, 5}, {kEmpty, kHalf, kFull}})
    ->UseManualTime();

}  // namespace
}  // namespace vintrel::bench
