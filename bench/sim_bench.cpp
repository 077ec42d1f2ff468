// vintrel-sim throughput on a long scripted game: the soak bot plays one careful 5 x 5 game of
// 10,000 swipes and records it as a driver script, which the driver then runs line by line.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "Bot.h"
#include "SimDriver.h"

namespace vintrel::bench {
namespace {

constexpr long kMoves = 10000;

std::string LongGameScript() {
  std::ostringstream script;
  {
    soak::Session session(1);
    soak::InvariantChecker checker(session.settings());
    soak::ScriptRecorder recorder(script);
    recorder.Line("seed 1");
    soak::Bot bot(session, checker, 99, &recorder);
    bot.PlayGame(5, soak::Policy::Careful, kMoves);
    recorder.Line("dump");
  }
  return script.str();
}

void BM_Sim_LongScriptedGame(benchmark::State& state) {
  const std::string script = LongGameScript();
  long lines = 0, frames = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    std::istringstream in(script);
    SimDriver driver(out, err);
    if (driver.Run(in) != 0) state.SkipWithError("the recorded script did not run");
    frames += driver.engine().frame();
    benchmark::DoNotOptimize(out.str().size());
  }
  for (char c : script) lines += c == '\n';
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["moves"] =
      benchmark::Counter(static_cast<double>(kMoves * state.iterations()), benchmark::Counter::kIsRate);
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(lines * state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Sim_LongScriptedGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vintrel::bench
