#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "Invariants.h"
#include "Memory.h"

namespace vintrel::soak {

struct SoakOptions {
  long games = 300;
  std::uint64_t seed = 1;
  long maxMoves = 3000;                       // a game still open after this many moves is left
  std::ostream* script = nullptr;             // the run as a script of the headless driver
  std::vector<std::string>* dumps = nullptr;  // the state at each `dump` of that script
};

struct SoakReport {
  Coverage coverage;
  std::array<long, 3> moves{};
  std::array<std::array<long, 3>, 3> gamesByPolicy{};  // [mode - 3][random, greedy, careful]
  std::vector<std::string> violations;
  MemoryUse atStart, afterWarmUp, atEnd;
  bool ok() const { return violations.empty(); }
};

// Plays `games` games: the grid modes in turn, two games each (the second often by replaying the
// first); random and greedy play six games at a time, and every fiftieth game is a careful one
// that runs to `maxMoves`; all from `seed`.
SoakReport RunSoak(const SoakOptions& options);

// What the run covered, a few lines for people and CI logs.
void PrintReport(const SoakOptions& options, const SoakReport& report, std::ostream& out);

}  // namespace vintrel::soak
