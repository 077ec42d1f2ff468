/*
 * Tests a segment against the circle of each active collider, ignoring z, and stops at the first
 * touch.
 */
#include "platform/physics/Raycast.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace vintrel {

bool Raycast(const Scene& scene, Vec2 origin, Vec2 direction, float distance) {
  constexpr float r2 = kColliderRadius * kColliderRadius;
  for (const GameObject* o : scene.activeColliders()) {
    const Vec3 p = o->position();
    const Vec2 toCentre = Vec2{p.x, p.y} - origin;
    // Closest point of the segment to the circle's centre.
    const float t = std::clamp(Dot(toCentre, direction), 0.0f, distance);
    // With direction (1, 0), distance 0.5 and a centre 1 ahead, t is 0.5; the 0.5 left exceeds the
    // radius.
    const Vec2 closest = origin + direction * t;
    const Vec2 d = Vec2{p.x, p.y} - closest;
    if (Dot(d, d) <= r2) return true;
  }
  return false;
}

}  // namespace vintrel
