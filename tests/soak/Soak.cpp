/*
 * Plays a series of games in one session and gathers the figures for the report. The loop index
 * alone fixes the grid mode and policy of each game, while the bot plays it and the checker
 * watches; the first broken rule ends the series after the game in which it was found. Memory is
 * read before the session exists, after the warm-up and at the end.
 */
#include "Soak.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "Bot.h"
#include "Recorder.h"
#include "Session.h"

namespace vintrel::soak {

namespace {
long Sum(const std::array<long, 3>& a) {
  return a[0] + a[1] + a[2];
}
}  // namespace

SoakReport RunSoak(const SoakOptions& options) {
  SoakReport report;
  report.atStart = ReadMemoryUse();
  const bool recording = options.script != nullptr;
  // Recording also makes the sinks keep their records, without which the dumps would be
  // incomplete.
  Session session(options.seed, recording);
  InvariantChecker checker(session.settings());
  std::optional<ScriptRecorder> recorder;
  if (recording) {
    recorder.emplace(*options.script);
    recorder->Line("seed " + std::to_string(options.seed));
  }
  // The bot's own choices come from another stream than the game's draws.
  Bot bot(session, checker, options.seed * 0x9E3779B97F4A7C15ULL + 1, recorder ? &*recorder : nullptr);
  // 300 games give a warm-up of 30; fewer than 10 still give 1, so that the reading below can be
  // reached.
  const long warmUp = std::max<long>(1, options.games / 10);
  for (long i = 0; i < options.games && checker.ok(); ++i) {
    const int mode = 3 + static_cast<int>((i / 2) % 3);
    // Games 0 to 5 are random, 6 to 11 greedy; game 49 is careful on grid 3, game 99 on grid 4.
    const Policy policy = i % 50 == 49 ? Policy::Careful : (i / 6) % 2 == 0 ? Policy::Random : Policy::Greedy;
    const GameResult game = bot.PlayGame(mode, policy, options.maxMoves);
    const auto m = static_cast<std::size_t>(mode - 3);
    report.moves[m] += game.moves;
    // The index is the enum's order, which PrintReport relies on for its labels.
    ++report.gamesByPolicy[m][static_cast<std::size_t>(policy)];
    // Before leaving, so that the dump shows the game just played.
    if (recording && options.dumps != nullptr) bot.Checkpoint(*options.dumps);
    // The first of a pair is mostly replayed; a game left early goes home, which keeps its score.
    bot.Leave(i % 2 == 0 && game.finished && (i / 2) % 4 != 3);
    if (i + 1 == warmUp) report.afterWarmUp = ReadMemoryUse();
  }
  if (recorder) recorder->Flush();
  report.coverage = checker.coverage();
  report.violations = checker.violations();
  report.atEnd = ReadMemoryUse();
  return report;
}

void PrintReport(const SoakOptions& options, const SoakReport& report, std::ostream& out) {
  const Coverage& c = report.coverage;
  out << "soak: " << Sum(c.games) << " games from seed " << options.seed << ", at most " << options.maxMoves
      << " moves a game\n";
  for (std::size_t m = 0; m < 3; ++m) {
    out << "  grid " << m + 3 << ": " << c.games[m] << " games (" << report.gamesByPolicy[m][0] << " random, "
        << report.gamesByPolicy[m][1] << " greedy, " << report.gamesByPolicy[m][2] << " careful), "
        << c.finished[m] << " filled the board, " << report.moves[m] << " moves, " << c.deaths[m]
        << " circles scored, max score " << c.maxScore[m] << '\n';
  }
  out << "  total: " << c.frames << " frames, " << Sum(report.moves) << " moves, " << Sum(c.deaths)
      << " circles scored\n";
  out << "  memory: peak RSS " << report.atStart.peakKb << " kB at start, " << report.atEnd.peakKb
      << " kB at end; RSS " << report.afterWarmUp.residentKb << " kB after the first tenth of the games, "
      << report.atEnd.residentKb << " kB at end\n";
  if (report.ok()) {
    out << "  invariants held after every frame\n";
  } else {
    out << "  INVARIANTS BROKEN:\n";
    for (const std::string& v : report.violations) out << "    " << v << '\n';
  }
}

}  // namespace vintrel::soak
