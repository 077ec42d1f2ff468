#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/FrameClock.h"
#include "platform/render/Motion.h"

namespace vintrel {

class Scene;
class ScreenMapping;

// The rest of a board piece's slide, as the motion layer declares it: the window pixels still to
// go and the logic frames they take, on the slide's ease-out (MotionTracker::SlideGone).
struct SlideLeft {
  float dx = 0, dy = 0;
  int frames = 0;  // none: not sliding
};

// What the game declares of an object's coming motion this frame, in window pixels: the rest of
// its slide, and the plan of the routine animating it (MotionPlan): `i` changes by `step` a
// frame for `left` more frames, and each frame the object's scale grows by i * `grow` of what it
// is now, its centre moves down by i * `drop` pixels and, with `fades`, its opacity is in
// proportion to i.
struct Declared {
  std::uint64_t id = 0;
  SlideLeft slide;
  float i = 0, step = 0, grow = 0, drop = 0;
  bool fades = false;
  int left = 0;
};

// The declaration for the object with this id among `all`, or null.
const Declared* DeclaredFor(std::span<const Declared> all, std::uint64_t id);

// This frame's declarations: the pieces sliding and the objects whose routines stated a plan in
// this logic frame.
class Declarations {
 public:
  // For logic frame `frame` of `scene`, in a window mapped as `mapping` says; `motion`: the slides,
  // if any.
  void Update(const Scene& scene, FrameNo frame, const MotionTracker* motion, const ScreenMapping& mapping);
  std::span<const Declared> all() const { return all_; }
  // The declaration for the object with this id, or null.
  const Declared* For(std::uint64_t id) const { return DeclaredFor(all_, id); }

 private:
  Declared* Find(std::uint64_t id);
  std::vector<Declared> all_;
  std::vector<MotionTracker::Slide> slides_;
};

}  // namespace vintrel
