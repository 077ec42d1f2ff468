#pragma once
#include <vector>

namespace vintrel {

class GameObject;
class Scene;

// One slide step of a board of n x n cells towards (dx, dy) over the board's list of circles;
// what the board controller's forleft, forRight, forUp and forDown do. True when a circle moved.
bool SlideStep(int n, const std::vector<GameObject*>& cirlces, const Scene& scene, int dx, int dy);

}  // namespace vintrel
