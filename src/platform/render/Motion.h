#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/FrameClock.h"
#include "platform/engine/Math.h"

namespace vintrel {

class Scene;

// What the draw list shows of a move beyond the game's own state: a board piece (an object with a
// collider) that changed place slides there over a few frames instead of jumping, and a move that
// moved nothing nudges the board. Drawing only: the objects already are where the game put them,
// so ray casts, dumps and replays never see any of this. Counted in logic frames.
class MotionTracker {
 public:
  static constexpr FrameNo kSlideFrames = 6;  // 0.1 s
  static constexpr FrameNo kNudgeFrames = 9;  // 0.15 s

  // No slides and no nudges (a player who asked the system for less motion).
  void SetReduced(bool reduced) { reduced_ = reduced; }
  bool reduced() const { return reduced_; }

  // After every logic frame. A piece that was active at the last call and stands somewhere else
  // now starts a slide from where it was drawn; a piece not seen before (created, switched on
  // again, or of a new scene) is drawn where it is.
  void Observe(const Scene& scene, FrameNo frame);
  // After a logic frame in which no piece appeared, went or changed place, since the last
  // Observe or Keep of the frame before: the same as Observe, without looking.
  void Keep(FrameNo frame);
  // Whether the last Observe saw a piece change place.
  bool movedInLastFrame() const { return moved_; }
  // Starts the nudge of a move that moved nothing, towards `direction` (a unit vector).
  void Nudge(Vec2 direction);

  // A slide or a nudge is still under way: the front end must keep running frames for it.
  bool Busy() const { return frame_ < settled_; }

  // Where the object with this id is drawn this frame, in world units, given where it is.
  Vec2 DrawnAt(std::uint64_t id, Vec2 at) const;
  // A piece still sliding: where it is drawn this frame and where it lands, in world units, and
  // the logic frames it takes to get there, eased as SlideGone says.
  struct Slide {
    std::uint64_t id = 0;
    Vec2 drawn, lands;
    int frames = 0;
  };
  // The pieces sliding this frame: a front end may hand the rest of each slide to a compositor.
  void Slides(std::vector<Slide>& out) const;
  // The part of its way a slide has gone after `step` of its frames: an ease-out, fast start and
  // soft landing, 1 from kSlideFrames on.
  static float SlideGone(FrameNo step);
  // The board's shift this frame: the nudge's direction times its reach (0 to 1).
  Vec2 NudgeShift() const;

 private:
  struct Piece {
    std::uint64_t id = 0;
    Vec2 at;            // where the game has it
    Vec2 from;          // where its slide began
    FrameNo since = 0;  // the frame in which it moved
    bool sliding = false;
  };
  Vec2 Drawn(const Piece& piece) const;
  // The slide frames the piece has gone this frame: the frame of the move already shows the first
  // step, as the slide starts with the input.
  FrameNo StepOf(const Piece& piece) const { return frame_ - piece.since + 1; }

  const Piece* Find(std::uint64_t id) const;
  // A board holds at most 25 live pieces: a walk finds one as fast as a map would.
  std::vector<Piece> pieces_;
  std::vector<Piece> next_;
  FrameNo frame_ = 0;
  FrameNo seen_ = -1;  // the frame the pieces were last seen in
  Vec2 nudge_;
  FrameNo nudgeSince_ = 0;
  bool nudging_ = false;
  FrameNo settled_ = 0;  // the first frame at which everything is drawn where it is
  bool moved_ = false;
  bool reduced_ = false;
};

}  // namespace vintrel
