#pragma once
#include <functional>
#include <string>

#include "platform/input/InputPath.h"
#include "platform/loop/SceneScreen.h"

namespace vintrel {

class CanvasRenderer;
class Engine;

// Translates the page's events into the shared input path: touches and a mouse drag (one more
// finger) on the canvas, in canvas pixels from the bottom left, and key releases. Every event of
// the page's default handling (scrolling, zooming, selecting) that can be cancelled is. The
// phone's back gesture is Escape.
class WebInput {
 public:
  WebInput(Engine& engine, BackAction back, const CanvasRenderer& canvas, std::string selector);
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Called after every event that the game should see.
  void SetWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Null: nobody listens.
  void SetListener(InputListener* listener) { path_.SetListener(listener); }
  void Install();
  // After every frame: the page keeps a history entry while back has somewhere to go, so the
  // phone's back gesture goes back as Escape does.
  void FollowHistory() const;
  // The phone's back popped that entry.
  void Back();

  InputPath& path() { return path_; }

  // The page's events (library_web.js), positions in CSS pixels from the canvas's top left. A
  // phase is 0 down, 1 move, 2 up, 3 cancelled; `key` a place in the page's key list. True: the
  // page's own handling of the event is cancelled.
  void Touch(int phase, int id, double cssX, double cssY);
  bool Mouse(int phase, int button, double cssX, double cssY);
  bool Key(bool down, int key, bool shift, bool repeat);
  void Blur();

 private:
  Vec2 At(double cssX, double cssY);
  // Seconds on the page's clock, as the loop gives the driver.
  static double Now();
  void Wake() const {
    if (wake_) wake_();
  }

  const CanvasRenderer& canvas_;
  std::string selector_;
  std::function<void()> wake_;
  SceneScreen screen_;
  InputPath path_{screen_};
};

}  // namespace vintrel
