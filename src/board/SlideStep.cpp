#include "board/SlideStep.h"

#include "circles/Blocks.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Raycast.h"

namespace vintrel {

// Lanes from the leading edge back, a walk of the whole list for each: every circle of the lane
// goes one cell on when the ray finds the next cell free. The ray sees moves made earlier in the
// step, so a line with a gap ahead advances together, and a circle only ever moves into a lane
// already walked, so none moves twice. The lane on the leading edge is left out: a circle there
// never moves.
bool SlideStep(int n, const std::vector<GameObject*>& cirlces, const Scene& scene, int dx, int dy) {
  const bool horizontal = dx != 0;
  const int sign = horizontal ? dx : dy;
  const float e = static_cast<float>(n - 1) / 2.0f;
  // The board's own axes (objects are never rotated), times the sign: -0 across when negative.
  const Vec3 axis = horizontal ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec2 direction{axis.x * static_cast<float>(sign), axis.y * static_cast<float>(sign)};
  bool moved = false;
  for (int i = 1; i < n; ++i) {
    const float lane = sign > 0 ? e - static_cast<float>(i) : -e + static_cast<float>(i);
    for (GameObject* circle : cirlces) {
      const Vec3 p = circle->position();
      if ((horizontal ? p.x : p.y) != lane) continue;
      const Vec2 start{p.x + 0.5f * static_cast<float>(dx), p.y + 0.5f * static_cast<float>(dy)};
      if (Raycast(scene, start, direction, 0.5f)) continue;
      circle->SetPosition({p.x + static_cast<float>(dx), p.y + static_cast<float>(dy), 0});
      if (auto* block = circle->GetComponent<Blocks>()) block->Changevalue();
      moved = true;
    }
  }
  return moved;
}

}  // namespace vintrel
