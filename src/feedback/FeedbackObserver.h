#pragma once
#include <string_view>
#include <vector>

#include "feedback/FrameChanges.h"
#include "feedback/FrameWatch.h"
#include "platform/engine/Engine.h"

namespace vintrel {

// Told what each frame changed (FrameChanges), in the order the frames ran.
class FrameChangeListener {
 public:
  virtual ~FrameChangeListener() = default;
  virtual void OnFrameChanges(const FrameChanges& changes) = 0;
};

// The one place where the front ends' feedback is derived from the game: attached to the engine,
// it watches every finished frame and every button press and hands what changed to its
// listeners (the sounds and pulses, and whatever else draws or speaks from it). The desktop, the
// page and the headless driver all run this same one.
class FeedbackObserver final : public EngineObserver {
 public:
  // Each listener must stay alive until it stops listening.
  void Listen(FrameChangeListener& listener) { listeners_.push_back(&listener); }
  void StopListening(FrameChangeListener& listener) { std::erase(listeners_, &listener); }
  void ButtonPressed(std::string_view) override { watch_.Pressed(); }
  void FrameStarting(const Engine& engine) override { watch_.FrameStarting(engine); }
  void FrameDone(const Engine& engine) override;
  const FrameChanges& last() const { return changes_; }

 private:
  FrameWatch watch_;
  FrameChanges changes_;
  std::vector<FrameChangeListener*> listeners_;
};

}  // namespace vintrel
