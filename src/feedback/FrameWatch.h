#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LastMove.h"
#include "feedback/FrameChanges.h"

namespace vintrel {

class Engine;

// Compares the game's state after each frame with the state after the one before, and says what
// changed. It only reads: the scene's circles, the running board and its last move, and the game
// manager's score and texts.
class FrameWatch {
 public:
  void Pressed() { ++presses_; }
  // The state the frame starts from, what it is compared with: whatever happened between frames
  // (a scene loaded, a script's fixtures) is not the frame's doing.
  void FrameStarting(const Engine& engine);
  // Fills `changes` with what the frame that just finished changed.
  void Observe(const Engine& engine, FrameChanges& changes);

 private:
  struct CircleState {
    std::uint64_t id;
    Vec2 at;
  };
  struct State {
    std::uint64_t sceneKey = 0;        // the scene's first object id: ids are never reused
    std::vector<CircleState> circles;  // those switched on, by id
    int score = 0;
    int mode = 0;                      // the game manager's grid mode, 0 for none
    int best = 0;                      // its grid's best as the game manager holds it
    std::optional<LastMove> lastMove;  // the running board's, when one runs
    bool endShown = false;
    bool closed = false;
    bool newBestShown = false;
    bool rateShown = false;
  };

  void Read(const Engine& engine, State& state) const;
  void Circles(FrameChanges& changes) const;

  State before_;
  State now_;
  std::uint64_t lastScene_ = 0;  // the scene the last frame ended in
  bool seen_ = false;
  int presses_ = 0;
};

}  // namespace vintrel
