#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Numbers.h"

namespace vintrel {

// Game logic runs at a fixed 60 frames per second whatever the display rate; time is counted in
// whole frames so waits never drift with float sums.
inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

using FrameNo = std::int64_t;

// Number of frames after which a wait of `seconds` is due.
inline FrameNo FramesFor(double seconds) {
  if (!(seconds > 0)) return 0;
  return SaturatingCast<FrameNo>(std::nearbyint(seconds * kFramesPerSecond));
}

inline double FrameTime(FrameNo frame) {
  return static_cast<double>(frame) / kFramesPerSecond;
}

// Turns real elapsed time into a number of logic frames to run before the next draw. Catch-up is
// capped so a stall (debugger, tab in the background) does not fast-forward the game.
class FramePacer {
 public:
  static constexpr int kMaxFramesPerDraw = 4;
  int Advance(double realSeconds) {
    if (realSeconds > 0) accumulated_ += realSeconds;
    int frames = 0;
    while (accumulated_ >= kFrameSeconds && frames < kMaxFramesPerDraw) {
      accumulated_ -= kFrameSeconds;
      ++frames;
    }
    if (frames == kMaxFramesPerDraw && accumulated_ >= kFrameSeconds) accumulated_ = 0;
    return frames;
  }
  void Reset() { accumulated_ = 0; }
  // Time since the last frame due (below zero: a borrowed frame runs ahead of it).
  double accumulated() const { return accumulated_; }
  // One frame now, ahead of real time, for input that should not wait; never more than one
  // frame ahead, so the game does not run faster while input keeps coming.
  bool Borrow() {
    if (accumulated_ < 0) return false;
    accumulated_ -= kFrameSeconds;
    return true;
  }
  double SecondsToNextFrame() const { return std::max(0.0, kFrameSeconds - accumulated_); }

 private:
  double accumulated_ = 0;
};

}  // namespace vintrel
