#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "board/SwitchedOffGroups.h"
#include "platform/engine/Math.h"

namespace vintrel {

class Scene;

// The slide step's scratch, kept between moves.
struct SlideScratch {
  std::vector<std::size_t> starts;
  std::vector<int> laneOf;
  std::vector<std::pair<std::size_t, int>> inLaneOrder;
};

// One slide step of a board of n x n cells towards (dx, dy) over the walk of its list; what the
// board controller's forleft, forRight, forUp and forDown do.
void SlideStep(int n, SwitchedOffGroups& walk, const std::vector<GameObject*>& list, const Scene& scene,
               int dx, int dy, SlideScratch& scratch);

// Takes every copy of the circle off the list.
void Unlist(std::vector<GameObject*>& list, SwitchedOffGroups& walk, const GameObject& circle);

}  // namespace vintrel
