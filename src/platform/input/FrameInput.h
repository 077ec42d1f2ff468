#pragma once
#include <limits>

#include "platform/input/Input.h"

namespace vintrel {

// Where a frame loop takes each logic frame's input from: a front end's input path, or a script.
class FrameInput {
 public:
  // Every release that waits, whenever it came.
  static constexpr double kAllWaiting = std::numeric_limits<double>::infinity();

  virtual ~FrameInput() = default;
  // The input of the next logic frame (`frame` is overwritten): of the key releases, those that
  // came before `until` (seconds on the front end's clock), each key once.
  virtual void TakeFrame(InputFrame& frame, double until) = 0;
  void TakeFrame(InputFrame& frame) { TakeFrame(frame, kAllWaiting); }
  // The frame just taken loaded another scene: releases that came before `until` were meant for
  // the old one.
  virtual void SceneLoaded(double /*until*/) {}
  // When the oldest key release waiting came; kAllWaiting for none.
  virtual double FirstReleaseWaiting() const { return kAllWaiting; }
  // Input waits for a frame: the loop must keep running frames.
  virtual bool Busy() const = 0;
  // A key release or a touch's end waits: it should not wait for the clock as well.
  virtual bool Urgent() const { return false; }
  // A touch's end waits. Right after a logic frame, only one that went down and up since the
  // frame before, which reported its beginning, can wait.
  virtual bool TouchEndWaits() const { return false; }
};

// Input given ahead of the next logic frame, all of it for that frame (the headless driver's script).
class ScriptedInput final : public FrameInput {
 public:
  using FrameInput::TakeFrame;
  void Release(Key key) { next_.Release(key); }
  void AddTouch(Touch touch) { next_.AddTouch(touch); }
  void TakeFrame(InputFrame& frame, double /*until*/) override {
    frame = next_;
    next_.Clear();
  }
  bool Busy() const override { return !next_.empty(); }

 private:
  InputFrame next_;
};

}  // namespace vintrel
