/*
 * Rebuilds the frame's declarations in two passes: first the objects with a current plan, then the
 * slides, which join an object's entry by id or add one of their own.
 */
#include "platform/web/drawing/Declared.h"

#include "platform/engine/Scene.h"
#include "platform/render/Components.h"
#include "platform/render/DrawList.h"

namespace vintrel {

Declared* Declarations::Find(std::uint64_t id) {
  for (Declared& d : all_) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

const Declared* DeclaredFor(std::span<const Declared> all, std::uint64_t id) {
  for (const Declared& d : all) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

void Declarations::Update(const Scene& scene, FrameNo frame, const MotionTracker* motion,
                          const ScreenMapping& mapping) {
  all_.clear();
  const float ppu = mapping.pixelsPerUnit();
  for (const GameObject* o : scene.activeObjects()) {
    const auto* planned = o->GetComponent<PlannedMotion>();
    // A plan stamped with another frame is stale, and one with no frames left has nothing to
    // declare.
    if (planned == nullptr || planned->plan.frame != frame || planned->plan.left <= 0) continue;
    const MotionPlan& plan = planned->plan;
    const float scale = o->localScale().x;
    Declared& d = all_.emplace_back();
    d.id = o->id();
    d.i = plan.i;
    d.step = plan.step;
    // Turns growth in scale units into a share of the present scale: 0.1 at scale 0.5 becomes 0.2.
    d.grow = scale > 0 ? plan.grow / scale : 0;
    // World units up are window pixels down.
    d.drop = -plan.rise * ppu;
    d.fades = plan.fades;
    d.left = plan.left;
  }
  if (motion == nullptr) return;
  motion->Slides(slides_);
  for (const MotionTracker::Slide& s : slides_) {
    Declared* d = Find(s.id);
    if (d == nullptr) {
      d = &all_.emplace_back();
      d->id = s.id;
    }
    // At 50 pixels a unit, landing 2 units right and 1 up gives dx 100, dy -50.
    d->slide = {(s.lands.x - s.drawn.x) * ppu, (s.drawn.y - s.lands.y) * ppu, s.frames};
  }
}

}  // namespace vintrel
