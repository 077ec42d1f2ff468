#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace vintrel {

class CanvasRenderer;
class Engine;
class InputPath;
class Scene;
class ScreenMapping;

// The page's layer for assistive technology (library_a11y.js): after each painted frame it hands
// the page the screen as `describe` tells it (JSON, CSS pixels, the focus the canvas rings). The
// page's focus moving (a screen reader) moves the input path's; a click on a layer button presses
// the game's through the input path, as a tap would.
class WebAccess {
 public:
  using Describe =
      std::function<std::string(const Scene&, const ScreenMapping&, double cssPerPixel, std::uint64_t focus)>;

  WebAccess(Engine& engine, const CanvasRenderer& canvas, InputPath& input, Describe describe);
  WebAccess(const WebAccess&) = delete;
  WebAccess& operator=(const WebAccess&) = delete;

  // Called when the game has something to do or draw.
  void SetWake(std::function<void()> wake) { wake_ = std::move(wake); }
  void Install();

  // After a painted frame.
  void Sync();
  // A polite announcement.
  void Say(const std::string& text) const;

  // From the page.
  void Focused(std::uint64_t id);
  std::uint64_t ring() const;
  // Enter or Space with no layer button focused.
  void Enter(bool repeat);
  void Pressed(std::uint64_t id);

 private:
  void Wake() const {
    if (wake_) wake_();
  }

  Engine& engine_;
  const CanvasRenderer& canvas_;
  Describe describe_;
  InputPath& input_;
  std::function<void()> wake_;
  std::string last_;
};

}  // namespace vintrel
