#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/TouchTracker.h"

namespace vintrel {

class Engine;
struct Button;

// Window size in SDL's window coordinates and in output pixels; they differ on high-DPI screens.
struct Viewport {
  int windowWidth = 1, windowHeight = 1;
  int pixelWidth = 1, pixelHeight = 1;
  // Output pixels per window unit: the screen's points, which button sizes are measured in.
  float pointScale() const {
    return windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1;
  }
};

// Turns SDL events into the game's input, between logic frames: arrow-key releases, the left
// mouse button and touch-screen fingers as touches (positions in output pixels, origin at the
// bottom left), presses of screen buttons, Escape, and the wish to quit. It needs no window, so
// tests hand it events directly.
class InputRouter {
 public:
  // The finger id of the mouse; touch-screen fingers get ids from 1.
  static constexpr int kMouseFinger = -1;
  // A press that moves further than this along either axis (output pixels) is a swipe, not a
  // tap: the boards see a swipe from 20 pixels on.
  static constexpr float kTapSlop = 20;

  // Escape: where the scene goes back to. The router carries it out, so that a recording sees it.
  struct Back {
    const Button* press = nullptr;  // the button that goes back
    std::string scene;              // or the scene to load now, when no button does
    // Neither: there is nowhere to go back to, and the window closes.
  };
  using BackAction = std::function<Back(Engine&)>;

  // Sees what the router hands to the game, in order (the recording of a session).
  class Listener {
   public:
    virtual ~Listener() = default;
    // A button is about to be pressed, between two logic frames.
    virtual void Pressed(std::string_view operation) = 0;
    // A scene is about to be loaded at once, between two logic frames.
    virtual void LoadingScene(std::string_view name) = 0;
    // The input of the next logic frame, as TakeFrame returns it.
    virtual void Frame(const InputFrame& input) = 0;
  };

  InputRouter(Engine& engine, BackAction back);

  void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
  const Viewport& viewport() const { return viewport_; }

  // Takes one event; true when it needs a frame (game input, a press, a redraw, quitting).
  bool Handle(const SDL_Event& event);
  // The input of the next logic frame: the keys released since the last call and the touches.
  void TakeFrame(InputFrame& frame);
  // Input waits for a frame, or a finger is down: the loop must not block.
  bool Busy() const { return keysPending_ || tracker_.Busy() || !presses_.empty(); }
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  // Null: nobody listens.
  void SetListener(Listener* listener) { listener_ = listener; }

 private:
  struct Pointer {
    int finger;
    SDL_TouchID touch;  // SDL's ids of a touch-screen finger; unused for the mouse
    SDL_FingerID sdlFinger;
    Vec2 start;
    std::uint64_t button;  // object id of the button under the press, 0 for none
    bool moved;            // beyond kTapSlop: a swipe, which presses nothing
    bool reported;         // a frame has seen it begin
  };

  bool OnKey(const SDL_KeyboardEvent& key);
  void GoBack();
  void PressButton(const Button& button);
  void Down(int finger, SDL_TouchID touch, SDL_FingerID sdlFinger, Vec2 at);
  void Move(Pointer& p, Vec2 at);
  void Up(Pointer& p, Vec2 at);
  void CancelAll();
  Pointer* FindMouse();
  Pointer* FindFinger(SDL_TouchID touch, SDL_FingerID finger);
  Button* ButtonAt(Vec2 at) const;
  Vec2 FromWindow(int x, int y) const;
  Vec2 FromNormalized(float x, float y) const;

  // A tap's button runs in the frame that reports the touch's end, as a phone's would: a scene it
  // switches to must not see the end of a touch that began before it.
  struct Press {
    int finger;
    std::uint64_t button;
  };
  void RunPresses(const InputFrame& frame);

  Engine& engine_;
  BackAction back_;
  Listener* listener_ = nullptr;
  Viewport viewport_;
  TouchTracker tracker_;
  std::vector<Pointer> pointers_;
  std::vector<Press> presses_;
  InputFrame keys_;  // keys released since the last frame
  bool keysPending_ = false;
  int nextFinger_ = 1;
  bool quit_ = false;
};

}  // namespace vintrel
