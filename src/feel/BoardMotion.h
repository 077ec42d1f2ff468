#pragma once
#include "feel/MoveWatch.h"
#include "platform/engine/Engine.h"
#include "platform/render/Motion.h"

namespace vintrel {

// The board's motion on screen for one front end: after every logic frame it tracks where the
// pieces went (slides) and nudges the board when the board took a move that moved nothing. Hand
// `tracker()` to BuildDrawList.
class BoardMotion final : public FrameWatcher {
 public:
  BoardMotion(Engine& engine, bool reducedMotion);
  ~BoardMotion() override;
  BoardMotion(const BoardMotion&) = delete;
  BoardMotion& operator=(const BoardMotion&) = delete;

  const MotionTracker& tracker() const { return tracker_; }
  void SetReduced(bool reduced) { tracker_.SetReduced(reduced); }
  void AfterLogic(const Engine& engine) override;

 private:
  Engine& engine_;
  MotionTracker tracker_;
  MoveWatch moves_;
};

}  // namespace vintrel
