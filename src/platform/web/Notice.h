#pragma once
#include <functional>
#include <string>

#include "platform/engine/FrameClock.h"
#include "platform/loop/FrameDriver.h"

namespace vintrel {

struct DrawList;

// A short message drawn over the game for a moment ("Link copied"). It counts logic frames, so it
// lasts as long on a 60 Hz as on a 120 Hz screen.
class Notice final : public FrameOverlay {
 public:
  static constexpr FrameNo kFrames = 96;  // 1.6 s of logic frames

  void Show(std::string text);
  // One logic frame has passed.
  void Advance();
  void LogicFrame() override { Advance(); }
  bool Busy() const override { return showing(); }
  bool showing() const { return left_ > 0; }
  const std::string& text() const { return text_; }
  // Adds the notice on top of a drawn scene of width x height pixels.
  void AppendTo(DrawList& list, float width, float height) const override;
  // Called when a notice appears outside any input event (an answer of the clipboard), so the
  // frame loop wakes up to draw it.
  void SetWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Told each notice's text as it begins to show (the live region's announcement).
  void SetShown(std::function<void(const std::string&)> shown) { shown_ = std::move(shown); }

 private:
  std::string text_;
  FrameNo left_ = 0;
  std::function<void()> wake_;
  std::function<void(const std::string&)> shown_;
};

}  // namespace vintrel
