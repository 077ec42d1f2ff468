// One engine frame of the "Game" scene with every animation running: circles popping up, dead
// circles shrinking, point markers rising; with and without building the frame's draw list.
#include <benchmark/benchmark.h>

#include "Rig.h"
#include "platform/render/DrawList.h"

namespace vintrel::bench {
namespace {

// A brisk player on 5 x 5: a swipe every 12 frames, and nearly every swipe scores, so pop-ups
// (12 frames), shrinks and point markers (a second each) always overlap.
constexpr int kBriskPace = 12;

void Animated(benchmark::State& state, bool draw) {
  Rig rig;
  Player player(rig, 5, kBriskPace);
  player.Moves(30);  // into the steady state
  DrawList list;
  double routines = 0;
  for (auto _ : state) {
    state.SetIterationTime(player.Frame(draw ? &list : nullptr));
    routines += static_cast<double>(rig.engine().scheduler().RoutineCount());
  }
  state.counters["routines"] = benchmark::Counter(routines, benchmark::Counter::kAvgIterations);
  state.counters["restarts"] = static_cast<double>(player.restarts());
}

void BM_GameFrame_AllAnimations(benchmark::State& state) {
  Animated(state, false);
}
void BM_GameFrame_AllAnimations_WithDrawList(benchmark::State& state) {
  Animated(state, true);
}

BENCHMARK(BM_GameFrame_AllAnimations)->UseManualTime();
BENCHMARK(BM_GameFrame_AllAnimations_WithDrawList)->UseManualTime();

}  // namespace
}  // namespace vintrel::bench
