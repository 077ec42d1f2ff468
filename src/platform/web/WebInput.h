#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/html5.h>

#include "platform/input/Input.h"
#include "platform/input/TouchTracker.h"

namespace vintrel {

class CanvasRenderer;
class Engine;
struct Button;

// The page's input for the game: touches and a mouse drag (one more finger) on the canvas become
// the frame's touches, in canvas pixels from the bottom left; arrow keys count when released;
// Escape in a game does what its Home button does. A touch that starts and ends on the same
// button without travelling presses that button, in the frame whose touches show it ended (so a
// scene the button opens never sees that touch); one that travels is a swipe and presses nothing.
// Every event of the page's default handling (scrolling, zooming, selecting) is prevented.
class WebInput {
 public:
  // Travel, in canvas pixels along either axis, above which a touch is a swipe, not a tap: the
  // boards' own swipe threshold, so a touch is always one or the other.
  static constexpr float kTapTravel = 20;

  WebInput(Engine& engine, const CanvasRenderer& canvas, std::string selector);
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;
  ~WebInput();

  // Sees what the input hands to the game, in order (the page's recording of the game).
  class Listener {
   public:
    virtual ~Listener() = default;
    // A button is about to be pressed, between two logic frames.
    virtual void Pressed(std::string_view operation) = 0;
    // The input of the next logic frame, as Fill leaves it.
    virtual void Frame(const InputFrame& input) = 0;
  };

  // Called after every event that the game should see.
  void SetWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Null: nobody listens.
  void SetListener(Listener* listener) { listener_ = listener; }
  void Install();

  // The input of the next logic frame: the keys released since the last one (a key released
  // twice waits for the next frame with its second release) and the tracker's touches.
  void Fill(InputFrame& frame);
  // A finger is down or an event waits for a frame.
  bool Busy() const { return tracker_.Busy() || !keys_.empty(); }

 private:
  struct Pointer {
    int id;
    Vec2 start;
    std::uint64_t button;  // object id of the button under the start, 0 for none
  };
  struct Press {
    int finger;
    std::uint64_t button;
  };
  struct HeldMove {
    int finger;
    Vec2 at;
  };

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);

  void Down(int id, Vec2 at);
  void Move(int id, Vec2 at);
  void Up(int id, Vec2 at);
  void Cancel(int id);
  void CancelAll();
  void DropHeldMove(int id);
  bool KeyUp(const EmscriptenKeyboardEvent& event);
  Button* ButtonAt(Vec2 at) const;
  static std::uint64_t ButtonId(const Button* button);
  void PressEnded(const InputFrame& frame);
  void PressButton(const Button& button);
  void Wake() const {
    if (wake_) wake_();
  }

  Engine& engine_;
  const CanvasRenderer& canvas_;
  std::string selector_;
  std::function<void()> wake_;
  Listener* listener_ = nullptr;
  TouchTracker tracker_;
  std::vector<Key> keys_;
  std::vector<Pointer> pointers_;
  std::vector<Press> presses_;  // taps whose end the game has not seen yet
  // A finger's moves before the game has seen it go down wait for that frame, so its touch
  // begins where it went down (the tracker would report the latest position as the start).
  std::vector<int> unseen_;
  std::vector<HeldMove> heldMoves_;
  bool mouseDown_ = false;
};

}  // namespace vintrel
