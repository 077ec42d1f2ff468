#pragma once
#include "platform/engine/Math.h"

namespace vintrel {

class Scene;

// Every collider is a circle of this world radius. It does not follow the object's scale, so a
// circle's pop-up or shrink never changes what a ray sees; it stays under half a cell so a ray
// from a cell's edge meets only the circle standing on the next cell.
inline constexpr float kColliderRadius = 0.3f;

// True when the segment from `origin` along the unit `direction` over `distance` touches the
// collider of an active object.
bool Raycast(const Scene& scene, Vec2 origin, Vec2 direction, float distance);

}  // namespace vintrel
