#pragma once
#include <vector>

#include "platform/input/Input.h"

namespace vintrel {

// Turns a backend's raw pointer events into one touch list per logic frame. A finger that goes
// down and up between two frames is still seen as began in one frame and ended in the next, and a
// held finger is reported every frame (moved or stationary) like a phone's touch screen does.
class TouchTracker {
 public:
  void Down(int finger, Vec2 position);
  void Move(int finger, Vec2 position);
  void Up(int finger, Vec2 position);
  void Cancel(int finger);

  // Appends this frame's touches to `frame` and advances the fingers' phases.
  void Emit(InputFrame& frame);
  // A touch's beginning or end waits for a frame: the loop must run. A finger held down needs no
  // frames of its own, as the game acts on a touch's two ends alone; while frames run for other
  // reasons it is reported in each of them.
  bool Busy() const;
  // A touch has ended (or was cancelled) and no frame has shown it yet.
  bool EndWaiting() const;

 private:
  struct Finger {
    int id;
    Vec2 position;    // reported with `next`
    TouchPhase next;  // phase to report in the next frame
    Vec2 latest;      // where the finger is now
    bool movedEarly;  // moved before its began was reported: report moved after it
    bool endQueued;   // went up (or was cancelled) before its began was reported
    TouchPhase endPhase;
    Vec2 endPosition;
    bool gone;
  };
  Finger* Find(int id);
  std::vector<Finger> fingers_;
};

}  // namespace vintrel
