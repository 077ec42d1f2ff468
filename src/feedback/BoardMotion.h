#pragma once
#include "feedback/FeedbackObserver.h"
#include "platform/engine/Engine.h"
#include "platform/render/Motion.h"

namespace vintrel {

// The board's motion on screen for one front end: after every logic frame it tracks where the
// pieces went (slides) and nudges the board when a move moved nothing, as the feedback's frame
// changes tell. Hand `tracker()` to BuildDrawList.
class BoardMotion final : public FrameChangeListener {
 public:
  BoardMotion(const Engine& engine, FeedbackObserver& changes, bool reducedMotion);
  ~BoardMotion() override;
  BoardMotion(const BoardMotion&) = delete;
  BoardMotion& operator=(const BoardMotion&) = delete;

  const MotionTracker& tracker() const { return tracker_; }
  void SetReduced(bool reduced) { tracker_.SetReduced(reduced); }
  void OnFrameChanges(const FrameChanges& changes) override;

 private:
  const Engine& engine_;
  FeedbackObserver& changes_;
  MotionTracker tracker_;
};

}  // namespace vintrel
