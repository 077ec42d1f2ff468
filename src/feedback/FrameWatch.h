#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/LastMove.h"
#include "feedback/FrameChanges.h"

namespace vintrel {

class Engine;
class GameMg;
class GameObject;
class Scene;

// Compares the game's state after each frame with the state after the one before, and says what
// changed. It only reads: the live circles, the running board and its last move, and the game
// manager's score and texts. Each frame's end is read once and kept as the next frame's start;
// the circles are read only in frames that may have changed them.
class FrameWatch {
 public:
  void Pressed() { ++presses_; }
  // The state the frame starts from, what it is compared with: whatever happened between frames
  // (a press, a scene loaded, a script's fixtures) is not the frame's doing. Without any of these
  // the last frame's end stands.
  void FrameStarting(const Engine& engine);
  // Fills `changes` with what the frame that just finished changed.
  void Observe(const Engine& engine, FrameChanges& changes);

 private:
  struct CircleState {
    std::uint64_t id;
    Vec2 at;
  };
  // Enough to tell that the circles are as they were: circles come and go only as colliders do
  // (every circle has one, nothing else has), a new one takes the highest id, and they change
  // cell only in a slide step of the running board.
  struct CircleMarks {
    std::size_t colliders = 0;
    std::uint64_t lastCollider = 0;
    const void* board = nullptr;
    std::uint64_t slides = 0;
    bool operator==(const CircleMarks&) const = default;
  };
  struct State {
    std::uint64_t sceneKey = 0;        // the scene's first object id: ids are never reused
    std::vector<CircleState> circles;  // those switched on, by id
    CircleMarks marks;                 // of the circles there are
    int score = 0;
    int mode = 0;                      // the game manager's grid mode, 0 for none
    std::optional<LastMove> lastMove;  // the running board's, when one runs
    bool endShown = false;
    bool ended = false;  // the running board was found full
    bool closed = false;
    bool newBestShown = false;
    bool rateShown = false;
  };
  struct Board {
    const GameObject* object;
    const void* controller;  // a Master3, Master4 or Master5, as `read` takes it
    void (*read)(const void* controller, State& state);
    std::uint64_t (*slides)(const void* controller);
  };
  // What a scene holds that the watch reads, found once per scene: they are made with it.
  struct Pieces {
    const Scene* scene = nullptr;
    std::uint64_t loaded = 0;  // Engine::scenesLoaded() when found
    const GameMg* manager = nullptr;
    std::vector<Board> boards;  // in scene order
  };

  const Pieces& Find(const Engine& engine);
  // Once per scene: not inlined where the frame's reads run.
  [[gnu::noinline]] void FindAgain(const Engine& engine);
  template <class Controller>
  static void ReadBoard(const void* controller, State& state);
  template <class Controller>
  static std::uint64_t Slides(const void* controller);
  static const Board* Running(const Pieces& pieces);
  static void Mark(const Scene& scene, CircleMarks& marks);
  // The state but its circles, and the marks of the circles there are now.
  void ReadFlags(const Engine& engine, State& state);
  static void ReadCircles(const Scene* scene, std::vector<CircleState>& out);
  // The game has what `before_` holds: same scene, same circles.
  bool Unchanged(const Engine& engine);
  // With `circles` false the circles are known to be as they were.
  void Compare(FrameChanges& changes, bool circles) const;
  void Circles(FrameChanges& changes) const;

  Pieces pieces_;
  State before_;
  State now_;
  bool haveBefore_ = false;
  bool readAgain_ = false;       // before_ was read as the frame started: something came between
  std::uint64_t lastScene_ = 0;  // the scene the last frame ended in
  bool seen_ = false;
  int presses_ = 0;
};

}  // namespace vintrel
