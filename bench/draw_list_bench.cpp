// Building the draw list of each scene in a 1080 x 1920 window; and the screen readers' layer's
// description of the same screen, which the page writes after each drawn frame besides.
#include <benchmark/benchmark.h>

#include <string>

#include "Rig.h"
#include "platform/render/DrawList.h"
#include "scenes/ScreenForReaders.h"

namespace vintrel::bench {
namespace {

void Measure(benchmark::State& state, Rig& rig) {
  DrawList list;
  for (auto _ : state) {
    BuildDrawList(rig.scene(), 1080, 1920, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
}

// At a phone's 3 window pixels a point.
void MeasureReaders(benchmark::State& state, Rig& rig) {
  const ScreenMapping mapping = MappingFor(rig.scene(), 1080, 1920, 3);
  std::string layer;
  for (auto _ : state) {
    layer = ScreenForReaders(rig.scene(), mapping, 1.0 / 3, 0);
    benchmark::DoNotOptimize(layer.data());
  }
  state.counters["bytes"] = static_cast<double>(layer.size());
}

void BM_DrawList_Menu(benchmark::State& state) {
  Rig rig;
  rig.engine().LoadSceneNow("Menu");
  Measure(state, rig);
}

void BM_DrawList_MenuRulesCard(benchmark::State& state) {
  Rig rig;
  rig.engine().LoadSceneNow("Menu");
  FindButton(rig.scene(), "OpenHelp")->Press();
  Measure(state, rig);
}

void BM_DrawList_Tut(benchmark::State& state) {
  Rig rig;
  rig.engine().LoadSceneNow("Tut");
  Measure(state, rig);
}

// A full board, its end message and the rate prompt on top.
void BM_DrawList_GameFull(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Rig rig;
  rig.StartGame(n);
  rig.ClearBoard();
  const float e = static_cast<float>(n - 1) / 2;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) rig.Place(static_cast<float>(x) - e, static_cast<float>(y) - e, 7);
  }
  rig.manager().Score = 42;
  for (int i = 0; i < 30; ++i) rig.Tick();  // pop-ups done; the board reports full and the game ends
  Measure(state, rig);
}

void BM_ReadersLayer_Menu(benchmark::State& state) {
  Rig rig;
  rig.engine().LoadSceneNow("Menu");
  MeasureReaders(state, rig);
}

void BM_ReadersLayer_Tut(benchmark::State& state) {
  Rig rig;
  rig.engine().LoadSceneNow("Tut");
  MeasureReaders(state, rig);
}

// A running 5 x 5 game with every cell full: the most cells and texts a frame describes.
void BM_ReadersLayer_Game5Full(benchmark::State& state) {
  Rig rig;
  rig.StartGame(5);
  rig.ClearBoard();
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) rig.Place(static_cast<float>(x) - 2, static_cast<float>(y) - 2, 7);
  }
  MeasureReaders(state, rig);
}

BENCHMARK(BM_DrawList_Menu);
BENCHMARK(BM_DrawList_MenuRulesCard);
BENCHMARK(BM_DrawList_Tut);
BENCHMARK(BM_DrawList_GameFull)->ArgName("n")->DenseRange(3, 5);
BENCHMARK(BM_ReadersLayer_Menu);
BENCHMARK(BM_ReadersLayer_Tut);
BENCHMARK(BM_ReadersLayer_Game5Full);

}  // namespace
}  // namespace vintrel::bench
