// How cost grows with the length of a game: a frame and a move after 10 and after 10,000 moves of
// one game. The player pauses half a second between swipes (30 frames), long enough for dead
// circles to switch off; those the next spawn does not clear stay in the board's list for good.
#include <benchmark/benchmark.h>

#include "Rig.h"
#include "platform/engine/Scene.h"
#include "platform/render/DrawList.h"

namespace vintrel::bench {
namespace {

constexpr int kRelaxedPace = 30;

void Counters(benchmark::State& state, Rig& rig, const Player& player) {
  state.counters["moves"] = static_cast<double>(player.moves());
  state.counters["listed"] = static_cast<double>(rig.Listed().size());
  state.counters["objects"] = static_cast<double>(rig.scene().objects().size());
  state.counters["colliders"] = static_cast<double>(rig.scene().colliders().size());
  state.counters["restarts"] = static_cast<double>(player.restarts());
}

// Every frame of play, the ones carrying a swipe included, plus the draw list of each.
void BM_LongGame_Frame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Rig rig;
  Player player(rig, n, kRelaxedPace);
  player.Moves(state.range(1));
  DrawList list;
  for (auto _ : state) state.SetIterationTime(player.Frame(&list));
  Counters(state, rig, player);
}

// The swipe alone, between pauses that are not timed.
void BM_LongGame_Move(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Rig rig;
  Player player(rig, n, kRelaxedPace);
  player.Moves(state.range(1));
  for (auto _ : state) state.SetIterationTime(player.PauseThenTimedMove());
  Counters(state, rig, player);
}

// 20 swipes' worth of frames and 100 swipes per run, so the game is still near its length.
BENCHMARK(BM_LongGame_Frame)
    ->ArgNames({"n", "after"})
    ->ArgsProduct({{3, 5}, {100, 10000}})
    ->Iterations(600)
    ->UseManualTime();
// A very long 3 x 3 game: a frame must cost what it did near the start.
BENCHMARK(BM_LongGame_Frame)->ArgNames({"n", "after"})->Args({3, 100000})->Iterations(600)->UseManualTime();
BENCHMARK(BM_LongGame_Move)->ArgNames({"n", "after"})->Args({3, 100000})->Iterations(100)->UseManualTime();
BENCHMARK(BM_LongGame_Move)
    ->ArgNames({"n", "after"})
    ->ArgsProduct({{3, 5}, {100, 10000}})
    ->Iterations(100)
    ->UseManualTime();

}  // namespace
}  // namespace vintrel::bench
