#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/services/Analytics.h"

namespace vintrel {
class Engine;
class SettingsStore;
}  // namespace vintrel

namespace vintrel::soak {

// What a run covered, per grid mode (index mode - 3).
struct Coverage {
  long frames = 0;
  std::array<long, 3> games{};
  std::array<long, 3> finished{};
  std::array<long, 3> deaths{};
  std::array<int, 3> maxScore{};
};

// Checks the rules of the game that must hold whatever the player does, after every frame:
// - live circles (active, tagged "circle") stand on distinct cell centres at depth 0, at most
//   N x N of them;
// - the board reports full (MasterN::GameEnded) exactly one frame after the move that filled it,
//   and the game closes the frame after that;
// - the score one frame after a move is the number of circles that have reached 0 in this game;
// - one start event per game (none for a game a Continue button brought back: it is the same
//   game), one finish event per finished game, with its score;
// - each stored best is the largest of what it held and the scores the game committed: at the end
//   of a game, and when the player went home (the Home button keeps a better score too); a stored
//   best below zero counts as it is, so a score of 0 beats it.
// Button presses happen between frames; tell the checker before each one.
class InvariantChecker {
 public:
  explicit InvariantChecker(const SettingsStore& settings);

  void BeforePress(const Engine& engine, std::string_view operation);
  // `events` are the analytics events sent during the frame.
  void AfterFrame(const Engine& engine, const std::vector<AnalyticsEvent>& events);

  bool ok() const { return violations_.empty(); }
  // The first few, with the frame they were found in.
  const std::vector<std::string>& violations() const { return violations_; }
  const Coverage& coverage() const { return coverage_; }
  int expectedBest(int mode) const { return best_[static_cast<std::size_t>(mode - 3)]; }

 private:
  struct Game {
    std::uint64_t manager = 0;  // object id of the game manager; 0: no game runs
    int mode = 0;
    int n = 0;
    bool ended = false;
    bool closed = false;
    int live = 0;
    int score = 0;
    int keptScore = 0;                       // a continued game's score when it came back
    std::unordered_set<std::uint64_t> dead;  // circles that reached 0 in this game
  };
  struct FrameView;

  void Fail(std::string what);
  FrameView Look(const Engine& engine);
  void StartGame(const FrameView& now, const std::vector<AnalyticsEvent>& events, std::size_t& next);
  void EndGame(const std::vector<AnalyticsEvent>& events, std::size_t& next);
  void Continue(const FrameView& now, const std::vector<AnalyticsEvent>& events, std::size_t& next);
  void Commit(int mode, int score);
  bool TakeFinish(const std::vector<AnalyticsEvent>& events, std::size_t& next, int score);

  const SettingsStore& settings_;
  std::array<int, 3> best_{};
  std::array<std::size_t, 3> freshObjects_{};  // objects of a freshly started game, per mode
  Game game_;
  bool continuing_ = false;  // a Continue button was pressed: the next game is a kept one
  long frame_ = 0;
  Coverage coverage_;
  std::vector<std::string> violations_;
};

}  // namespace vintrel::soak
