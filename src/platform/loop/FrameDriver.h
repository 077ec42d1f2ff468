#pragma once
#include <array>

#include "platform/engine/FrameClock.h"
#include "platform/input/FrameInput.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"

namespace vintrel {

class Engine;
class MotionTracker;
class Notice;

// The one frame loop of every front end, whatever calls it (the desktop window's loop, the page's
// animation frames, the headless driver's script): the logic frames due, then the draw list, then
// the frame's end; the pacing (fixed 1/60 s frames, at most four per drawn frame, a fresh clock
// after a rest); and whether a drawn frame shows anything new.
class FrameDriver {
 public:
  FrameDriver(Engine& engine, FrameInput& input) : engine_(engine), input_(input) {}
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // The notice to count logic frames for and to draw over the scene; null: none.
  void SetNotice(Notice* notice) { notice_ = notice; }
  // The slides and nudges to draw, and to keep running frames for; null: none.
  void SetMotion(const MotionTracker* motion) { motion_ = motion; }
  const MotionTracker* motion() const { return motion_; }

  // Nothing moves: no work in the engine, no input waiting or held, no notice showing or fading,
  // nothing sliding. A loop may then sleep until an event.
  bool Idle() const;
  // The loop slept, or is about to: the next Due starts the clock again, so the game does not
  // fast-forward through the rest.
  void Rest() { resting_ = true; }
  // Logic frames due at `nowSeconds` (any fixed origin, the one the input's releases are stamped
  // on). After a rest one runs at once; a key release or a touch's end that waits runs one at
  // once, ahead of the clock by a frame at the most, so such input never waits for another drawn
  // frame. Releases that came since the last call go to the frames due by the game time they came
  // at: each frame takes those that came by its own time, and the last also those that came
  // since, so that none waits for the next drawn frame.
  int Due(double nowSeconds);
  // Seconds until the clock makes the next logic frame due.
  double SecondsToNextFrame() const { return pacer_.SecondsToNextFrame(); }

  // `count` logic frames with no picture (the headless driver, a hidden window).
  void RunFrames(long count);
  // Input comes now, between drawn frames: the logic frames the clock has made due by
  // `nowSeconds` run first, each taking only the releases that came by its own time, so that the
  // input falls in the frame it would have with a drawn frame at every logic frame. The next
  // drawn frame counts them among those it ran.
  void CatchUp(double nowSeconds);
  // A drawn frame: `due` logic frames (one more when a touch's end still waits after them and the
  // clock may run a frame ahead), the draw list for a width x height screen built
  // before the last one ends. True when that list differs from the one last shown (or the screen
  // was invalidated): present drawList(); false: the screen shows it already.
  bool DrawnFrame(int due, float width, float height, const DrawOptions& options = {});
  // The logic frames the last DrawnFrame ran.
  int framesRun() const { return framesRun_; }
  const DrawList& drawList() const { return shown_; }
  // The screen lost its picture (shown again, its target reset): the next drawn frame presents.
  void Invalidate() { invalid_ = true; }

 private:
  void LogicHalf(double until);
  // The releases the i-th of the frames due last may take: those before this time.
  double Until(int i) const {
    return i < bounded_ ? until_[static_cast<std::size_t>(i)] : FrameInput::kAllWaiting;
  }
  void Spread(int due, double realSeconds, double aheadBefore);
  void Build(float width, float height, const DrawOptions& options);

  Engine& engine_;
  FrameInput& input_;
  Notice* notice_ = nullptr;
  const MotionTracker* motion_ = nullptr;
  FramePacer pacer_;
  InputFrame frame_;
  DrawList shown_;  // on the screen
  DrawList next_;
  double last_ = 0;
  // Where the releases' times divide the frames due, for all but the last of them.
  std::array<double, FramePacer::kMaxFramesPerDraw> until_{};
  int bounded_ = 0;
  bool resting_ = true;
  int framesRun_ = 0;
  int caughtUp_ = 0;  // logic frames run by CatchUp since the last drawn frame
  bool invalid_ = true;
};

}  // namespace vintrel
