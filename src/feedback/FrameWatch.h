#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "feedback/FrameChanges.h"

namespace vintrel {

class Engine;
class InputFrame;

// Compares the game's state after each frame with the state after the one before, and says what
// changed. It only reads: the scene's circles, the running board, the game manager's score and
// texts, and the frame's input.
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
    int mode = 0;               // the game manager's grid mode, 0 for none
    int best = 0;               // its grid's best as the game manager holds it
    float swipeThreshold = -1;  // the running board's; -1 when none runs
    bool endShown = false;
    bool closed = false;
    bool newBestShown = false;
    bool rateShown = false;
  };

  void Read(const Engine& engine, State& state) const;
  void Circles(FrameChanges& changes) const;
  void Moves(const Engine& engine, float swipeThreshold, FrameChanges& changes);

  State before_;
  State now_;
  std::uint64_t lastScene_ = 0;  // the scene the last frame ended in
  bool seen_ = false;
  Vec2 swipeFrom_{};  // where the board measures the next swipe from, as it does
  int presses_ = 0;
};

}  // namespace vintrel
