#include "platform/render/Motion.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace vintrel {

void MotionTracker::Observe(const Scene& scene, FrameNo frame) {
  const bool following = seen_ + 1 == frame;
  Keep(frame);
  // Pieces not active now (destroyed, switched off, of another scene) are left behind.
  next_.clear();
  // Both lists are in creation order, which is id order: one walk pairs them, and a search
  // finds what the walk does not (a piece new to it).
  auto last = pieces_.cbegin();
  for (const GameObject* o : scene.activeColliders()) {
    const Vec3 p = o->position();
    Piece piece;
    while (last != pieces_.cend() && last->id < o->id()) ++last;
    const Piece* old = last != pieces_.cend() && last->id == o->id() ? &*last : Find(o->id());
    if (old != nullptr && following) {
      piece = *old;
      if (!(old->at == Vec2{p.x, p.y})) {
        moved_ = true;
        if (!reduced_) {
          // A piece moved again mid-slide goes on from where it is drawn, never jumping back.
          piece.from = Drawn(*old);
          piece.since = frame;
          piece.sliding = true;
          settled_ = std::max(settled_, frame + kSlideFrames - 1);
        }
      }
    }
    piece.id = o->id();
    piece.at = {p.x, p.y};
    next_.push_back(piece);
  }
  pieces_.swap(next_);
}

void MotionTracker::Keep(FrameNo frame) {
  // After a gap the pieces start again where they are, as if seen for the first time.
  if (seen_ + 1 != frame) {
    for (Piece& piece : pieces_) piece = Piece{piece.id, piece.at, {}, 0, false};
  }
  frame_ = frame;
  seen_ = frame;
  moved_ = false;
  if (nudging_ && frame_ - nudgeSince_ + 1 >= kNudgeFrames) nudging_ = false;
}

void MotionTracker::Nudge(Vec2 direction) {
  if (reduced_) return;
  nudge_ = direction;
  nudgeSince_ = frame_;
  nudging_ = true;
  settled_ = std::max(settled_, frame_ + kNudgeFrames - 1);
}

Vec2 MotionTracker::Drawn(const Piece& piece) const {
  if (!piece.sliding) return piece.at;
  const FrameNo step = StepOf(piece);
  if (step >= kSlideFrames) return piece.at;
  return piece.from + (piece.at - piece.from) * SlideGone(step);
}

float MotionTracker::SlideGone(FrameNo step) {
  if (step >= kSlideFrames) return 1;
  const float t = static_cast<float>(step) / static_cast<float>(kSlideFrames);
  const float rest = 1 - t;
  return 1 - rest * rest * rest;
}

void MotionTracker::Slides(std::vector<Slide>& out) const {
  out.clear();
  for (const Piece& piece : pieces_) {
    const FrameNo step = StepOf(piece);
    if (!piece.sliding || step >= kSlideFrames) continue;
    out.push_back({piece.id, Drawn(piece), piece.at, static_cast<int>(kSlideFrames - step)});
  }
}

Vec2 MotionTracker::DrawnAt(std::uint64_t id, Vec2 at) const {
  const Piece* piece = Find(id);
  if (piece == nullptr || !(piece->at == at)) return at;
  return Drawn(*piece);
}

const MotionTracker::Piece* MotionTracker::Find(std::uint64_t id) const {
  for (const Piece& piece : pieces_) {
    if (piece.id == id) return &piece;
  }
  return nullptr;
}

Vec2 MotionTracker::NudgeShift() const {
  if (!nudging_) return {};
  const FrameNo step = frame_ - nudgeSince_ + 1;
  if (step >= kNudgeFrames) return {};
  // Out and back on a smooth arch, at its height halfway.
  const float u = static_cast<float>(step) / static_cast<float>(kNudgeFrames);
  return nudge_ * (4 * u * (1 - u));
}

}  // namespace vintrel
