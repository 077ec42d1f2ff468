// What keeping the game costs a move on the desktop: the record of a full 5 x 5 board written
// into a real folder as the window writes it (lock, unique temporary, flush to the disk, rename),
// and read back as the menu reads it. The folder is VINTREL_BENCH_FOLDER, or one beside the
// working directory: a temporary folder in memory would leave out the flush to the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "game/GridModes.h"
#include "game/KeptGame.h"
#include "platform/services/FileKeptGameStore.h"
#include "platform/services/Log.h"

namespace vintrel::bench {
namespace {

KeptGame FullFive() {
  KeptGame game{5, 1234, 0x9e3779b97f4a7c15ULL, {}};
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      game.circles.push_back(
          {{static_cast<float>(x - 2), static_cast<float>(y - 2)}, {1 + (x + y) % 9, x % 5}});
    }
  }
  return game;
}

std::filesystem::path Folder() {
  const char* chosen = std::getenv("VINTREL_BENCH_FOLDER");
  return chosen != nullptr ? std::filesystem::path(chosen) : std::filesystem::current_path() / "kept-bench";
}

void BM_KeepMove(benchmark::State& state) {
  StderrLog log;
  const std::filesystem::path folder = Folder();
  std::filesystem::create_directories(folder);
  FileKeptGameStore store(folder, log);
  KeptGame game = FullFive();
  double worst = 0;
  for (auto _ : state) {
    ++game.score;  // a new record each move, as play makes
    const auto start = std::chrono::steady_clock::now();
    store.Write("Kept5", FormatKeptGame(game));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    worst = std::max(worst, took);
  }
  // A frame is 16.7 ms: the slowest save of the run against it.
  state.counters["worst_ms"] = worst * 1000;
  store.Clear("Kept5");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeepMove)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ReadKeptGame(benchmark::State& state) {
  const std::string text = FormatKeptGame(FullFive());
  const GridMode& five = *FindGridMode(5);
  for (auto _ : state) {
    std::string why;
    benchmark::DoNotOptimize(ParseKeptGame(text, five, why));
  }
}
BENCHMARK(BM_ReadKeptGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vintrel::bench
