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
  const double aheadBefore = pacer_.accumulated();
  int due = 0;
  bounded_ = 0;
  if (resting_) {
    // Time spent idle is no game time: the input that woke the loop is handled now. The clock then
    // starts half a frame in, so that on a 60 Hz screen the jitter of the frame times never falls
    // on a frame boundary (which would run 0 logic frames in one draw and 2 in the next).
    resting_ = false;
    pacer_.Reset();
    pacer_.Advance(kFrameSeconds / 2.0);
    due = 1;
    // A release that woke it came a while ago (a page waits for its next animation frame): game
    // time starts again when it came, so that the releases since go to frames of their own. The
    // frame run at once is the first of them, half a frame after it came, as if one more frame
    // of real time lay before.
    const double woke = input_.FirstReleaseWaiting();
    if (woke < nowSeconds) {
      const double since =
          std::min(nowSeconds - woke, (FramePacer::kMaxFramesPerDraw - 1) * double{kFrameSeconds});
      due += pacer_.Advance(since);
      last_ = nowSeconds - since;
      Spread(due, since + kFrameSeconds, kFrameSeconds / 2.0);
    }
  } else {
    due = pacer_.Advance(nowSeconds - last_);
    if (due == 0 && input_.Urgent() && pacer_.Borrow()) due = 1;
    Spread(due, nowSeconds - last_, aheadBefore);
  }
  last_ = nowSeconds;
  return due;
}

void FrameDriver::Spread(int due, double realSeconds, double aheadBefore) {
  if (due < 2 || !(realSeconds > 0)) return;
  // Frame k of these (from 1) stands for the time k frames after the last one run, which was
  // `aheadBefore` before the last call; it takes the releases that came by then. Game time runs
  // with real time, slower only where the pacer dropped a stall: there they are spread evenly.
  const double gameSeconds = due * double{kFrameSeconds} + pacer_.accumulated() - aheadBefore;
  const double scale = realSeconds / gameSeconds;
  bounded_ = due - 1;
  for (int i = 0; i < bounded_; ++i) {
    until_[static_cast<std::size_t>(i)] = last_ + ((i + 1) * double{kFrameSeconds} - aheadBefore) * scale;
  }
}

void FrameDriver::LogicHalf(double until) {
  const std::uint64_t loads = engine_.scenesLoaded();
  input_.TakeFrame(frame_, until);
  engine_.TickLogic(frame_);
  // A release that came after the switch, in the frames still due, is the new scene's.
  if (engine_.scenesLoaded() != loads) input_.SceneLoaded(until);
  if (notice_ != nullptr) notice_->LogicFrame();
}

void FrameDriver::RunFrames(long count) {
  for (long i = 0; i < count; ++i) {
    LogicHalf(i + 1 == count ? FrameInput::kAllWaiting
                             : Until(static_cast<int>(std::min<long>(i, FramePacer::kMaxFramesPerDraw))));
    engine_.FinishFrame();
  }
  bounded_ = 0;
}

void FrameDriver::CatchUp(double nowSeconds) {
  if (resting_) return;
  const double ahead = pacer_.accumulated();
  const int due = pacer_.Advance(nowSeconds - last_);
  for (int i = 0; i < due; ++i) {
    LogicHalf(last_ + (i + 1) * double{kFrameSeconds} - ahead);
    engine_.FinishFrame();
  }
  caughtUp_ += due;
  last_ = nowSeconds;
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
  if (due == 0 && caughtUp_ == 0 && !invalid_) return false;
  for (int i = 0; i < due; ++i) {
    LogicHalf(i + 1 == due ? FrameInput::kAllWaiting : Until(i));
    // A touch that went down and up since the last frame began in this one: its end, which the
    // player waits to see answered, runs at once in one more, ahead of the clock.
    if (i + 1 == due && input_.TouchEndWaits() && pacer_.Borrow()) ++due;
    if (i + 1 < due) engine_.FinishFrame();
  }
  bounded_ = 0;
  framesRun_ = due + caughtUp_;
  caughtUp_ = 0;
  Build(width, height, options);
  if (due > 0) engine_.FinishFrame();
  const bool changed = invalid_ || next_.commands != shown_.commands;
  invalid_ = false;
  if (changed) std::swap(next_, shown_);
  return changed;
}

}  // namespace vintrel
