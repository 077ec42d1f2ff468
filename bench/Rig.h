#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "Policies.h"
#include "Session.h"
#include "game/GameMg.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"

namespace vintrel::bench {

// The real game on in-memory services, with the few fixture operations the timings need.
class Rig {
 public:
  explicit Rig(std::uint64_t seed = 1) : session_(seed) {}

  Engine& engine() { return session_.engine(); }
  Scene& scene() { return *engine().scene(); }
  GameMg& manager();

  // From the menu's grid button to a running game, as a player starts one.
  void StartGame(int mode);
  void Tick(const InputFrame& input = {}) { engine().Tick(input); }

  // One swipe's work outside a frame: the slide step, then the spawn on the opposite edge, bound
  // to the running board so that timing it leaves out finding the board.
  std::function<void()> Swipe(Key key);
  // Fixtures, as the driver's `clear` and `place` do.
  void ClearBoard();
  GameObject* Place(float x, float y, int value);
  std::vector<GameObject*> Listed();
  void SetListed(const std::vector<GameObject*>& circles);

 private:
  soak::Session session_;
};

// A player for long games: a careful swipe every `pace` frames, a new game when the board is full.
class Player {
 public:
  Player(Rig& rig, int mode, int pace, std::uint64_t seed = 7);
  // One frame of play; the frame that ends a pause carries the next swipe. Returns the seconds
  // of the engine frame plus, with `list`, the building of its draw list; the player's own thinking
  // and a restart after a full board are left out.
  double Frame(DrawList* list = nullptr);
  void Moves(long count);
  // The pause before the next swipe, then that swipe's work outside a frame (as Rig::Move);
  // returns the seconds the swipe took.
  double PauseThenTimedMove();
  long moves() const { return moves_; }
  long restarts() const { return restarts_; }

 private:
  void RestartIfOver();
  Key NextKey();
  Rig& rig_;
  int mode_;
  int pace_;
  Random rng_;
  int sinceMove_ = 0;
  long moves_ = 0;
  long restarts_ = 0;
};

// Times one call for benchmarks whose set-up between calls must not count.
template <class F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vintrel::bench
