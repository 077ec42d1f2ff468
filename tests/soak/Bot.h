#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Invariants.h"
#include "Policies.h"
#include "Recorder.h"
#include "Session.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"

namespace vintrel::soak {

struct GameResult {
  int mode = 0;
  long moves = 0;
  long frames = 0;
  int score = 0;
  bool finished = false;  // the board filled
};

// Plays the real game as a player would: buttons on the menu, then swipes and arrow keys at an
// irregular pace (several in one frame, or long pauses in which dead circles switch off), now and
// then the theme, the help pages, the rate prompt, sharing, and leaving a game early. Every frame
// goes through the invariant checker.
class Bot {
 public:
  Bot(Session& session, InvariantChecker& checker, std::uint64_t seed, ScriptRecorder* recorder = nullptr);

  // One game of grid mode `mode`, from wherever the last one left off, until the board is full or
  // `maxMoves` moves were made; the game is left on its last frame.
  GameResult PlayGame(int mode, Policy policy, long maxMoves);
  // Leaves the game: a replay of the same grid mode when `again`, else back to the menu.
  void Leave(bool again);
  long frames() const { return frames_; }
  // Points where a replay is compared with this run: the driver's `dump`, and the state then.
  void Checkpoint(std::vector<std::string>& dumps);

 private:
  void Frame();
  void Frames(long n);
  bool Press(std::string_view operation);
  void ToMenu();
  void MenuExtras();
  void Move(Policy policy);
  Key Choose(Policy policy);
  int Pick(int lo, int hi) { return rng_.Range(lo, hi); }
  bool Chance(int percent) { return rng_.Range(0, 100) < percent; }

  Session& session_;
  InvariantChecker& checker_;
  ScriptRecorder* recorder_;
  Random rng_;  // the bot's own choices; the game's random source stays the game's
  InputFrame next_;
  long frames_ = 0;
  bool reloaded_ = false;  // the last game was left for a new one of its grid mode
};

}  // namespace vintrel::soak
