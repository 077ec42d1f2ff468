#pragma once
#include <SDL.h>

#include <vector>

#include "platform/input/InputPath.h"
#include "platform/loop/SceneScreen.h"

namespace vintrel {

class Engine;

// Window size in SDL's window coordinates and in output pixels; they differ on high-DPI screens.
struct Viewport {
  int windowWidth = 1, windowHeight = 1;
  int pixelWidth = 1, pixelHeight = 1;
  // Output pixels per window unit: the screen's points, which button sizes are measured in.
  float pointScale() const {
    return windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1;
  }
};

// Translates SDL events into the shared input path: the left mouse button and touch-screen
// fingers as pointers (positions in output pixels, origin at the bottom left), keys, and the wish
// to quit. It needs no window, so tests hand it events directly.
class InputRouter {
 public:
  // The finger id of the mouse; touch-screen fingers get ids from 1.
  static constexpr int kMouseFinger = -1;

  InputRouter(Engine& engine, BackAction back);

  void SetViewport(const Viewport& viewport);
  const Viewport& viewport() const { return viewport_; }

  // Takes one event off SDL's queue at `seconds` on the frame loop's clock, the time a key's
  // release is stamped with; true when it needs a frame (game input, a press, a redraw, quitting).
  bool Handle(const SDL_Event& event, double seconds);
  InputPath& path() { return path_; }
  // The input of the next logic frame.
  void TakeFrame(InputFrame& frame) { path_.TakeFrame(frame); }
  bool Busy() const { return path_.Busy(); }
  // The window closes: asked for, or back from where there is nowhere to go back to.
  bool quitRequested() const { return quit_ || path_.leaveAsked(); }
  void RequestQuit() { quit_ = true; }
  // Null: nobody listens.
  void SetListener(InputListener* listener) { path_.SetListener(listener); }

 private:
  // A touch-screen finger as SDL names it, and the id the game sees.
  struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int id;
  };
  bool OnKey(const SDL_KeyboardEvent& key, double seconds);
  bool OnWindow(const SDL_WindowEvent& window);
  int FingerId(const SDL_TouchFingerEvent& e) const;
  Vec2 FromWindow(int x, int y) const;
  Vec2 FromNormalized(float x, float y) const;

  SceneScreen screen_;
  InputPath path_{screen_};
  Viewport viewport_;
  std::vector<Finger> fingers_;
  int nextFinger_ = 1;
  bool quit_ = false;
};

}  // namespace vintrel
