#include "platform/loop/FrameDriver.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/loop/Notice.h"
#include "platform/render/Motion.h"

namespace vintrel {

bool FrameDriver::Idle() const {
  return !engine_.HasPendingWork() && !input_.Busy() && (notice_ == nullptr || !notice_->showing()) &&
         (motion_ == nullptr || !motion_->Busy());
}

int FrameDriver::Due(double nowSeconds) {
  int due = 0;
  if (resting_) {
    // Time spent idle is no game time: the input that woke the loop is handled now. The clock then
    // starts half a frame in, so that on a 60 Hz screen the jitter of the frame times never falls
    // on a frame boundary (which would run 0 logic frames in one draw and 2 in the next).
    resting_ = false;
    pacer_.Reset();
    pacer_.Advance(kFrameSeconds / 2.0);
    due = 1;
  } else {
    due = pacer_.Advance(nowSeconds - last_);
    if (due == 0 && input_.Urgent() && pacer_.Borrow()) due = 1;
  }
  last_ = nowSeconds;
  return due;
}

void FrameDriver::LogicHalf() {
  input_.TakeFrame(frame_);
  engine_.TickLogic(frame_);
  if (notice_ != nullptr) notice_->LogicFrame();
}

void FrameDriver::RunFrames(long count) {
  for (long i = 0; i < count; ++i) {
    LogicHalf();
    engine_.FinishFrame();
  }
}

void FrameDriver::Build(float width, float height, const DrawOptions& options) {
  if (const Scene* scene = engine_.scene()) {
    DrawOptions drawn = options;
    if (drawn.motion == nullptr) drawn.motion = motion_;
    BuildDrawList(*scene, width, height, next_, drawn);
  } else {
    next_.Clear();
  }
  // Once the notice has faded, this list has nothing of it, and the loop rests only after
  // presenting it.
  if (notice_ != nullptr) notice_->AppendTo(next_, width, height);
}

bool FrameDriver::DrawnFrame(int due, float width, float height, const DrawOptions& options) {
  framesRun_ = 0;
  // Between logic frames nothing draws differently.
  if (due == 0 && !invalid_) return false;
  for (int i = 0; i < due; ++i) {
    LogicHalf();
    // A touch that went down and up since the last frame began in this one: its end, which the
    // player waits to see answered, runs at once in one more, ahead of the clock. (Releases
    // still come one a logic frame, each in a drawn frame of its own.)
    if (i + 1 == due && input_.TouchEndWaits() && pacer_.Borrow()) ++due;
    if (i + 1 < due) engine_.FinishFrame();
  }
  framesRun_ = due;
  Build(width, height, options);
  if (due > 0) engine_.FinishFrame();
  const bool changed = invalid_ || next_.commands != shown_.commands;
  invalid_ = false;
  if (changed) std::swap(next_, shown_);
  return changed;
}

}  // namespace vintrel
