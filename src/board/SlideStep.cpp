#include "board/SlideStep.h"

#include <algorithm>

#include "circles/Blocks.h"
#include "platform/physics/Raycast.h"

namespace vintrel {

namespace {

struct Step {
  int n;
  float e;  // edge coordinate
  int dx, dy;
  bool horizontal;
  int sign;
  Vec2 direction;
  const Scene& scene;

  float Lane(int i) const { return sign > 0 ? e - static_cast<float>(i) : -e + static_cast<float>(i); }

  // The lane of the step a circle at p stands in, counted from the leading edge; n for none.
  int LaneOf(Vec3 p) const {
    const float coordinate = horizontal ? p.x : p.y;
    const float fromEdge = sign > 0 ? e - coordinate : coordinate + e;
    if (!(fromEdge >= 0 && fromEdge < static_cast<float>(n))) return n;
    const int i = static_cast<int>(fromEdge);
    return Lane(i) == coordinate ? i : n;
  }

  bool Blocked(Vec3 p) const {
    const Vec2 start{p.x + 0.5f * static_cast<float>(dx), p.y + 0.5f * static_cast<float>(dy)};
    return Raycast(scene, start, direction, 0.5f);
  }

  void One(GameObject& circle, int lane) const {
    // A circle listed twice may have moved on at its first place in the walk.
    if (LaneOf(circle.position()) != lane) return;
    const Vec3 p = circle.position();
    if (Blocked(p)) return;
    circle.SetPosition({p.x + static_cast<float>(dx), p.y + static_cast<float>(dy), 0});
    if (auto* block = circle.GetComponent<Blocks>()) block->Changevalue();
  }
};

}  // namespace

// Lanes from the leading edge back, each circle of the lane one cell on when the ray finds the
// next cell free and it is not on the leading edge. The ray sees moves made earlier in the step,
// so a line with a gap ahead advances together.
//
// One walk of the list sorts its circles into lanes (list order within a lane) rather than a walk
// per lane: a circle only ever moves into a lane already done, so each is met in the lane where
// the step found it, as lane-by-lane walks would meet it. The leading lane never moves. A group
// of switched-off circles (`SwitchedOffGroups`) goes where its first member would go.
void SlideStep(int n, SwitchedOffGroups& walk, const std::vector<GameObject*>& list, const Scene& scene,
               int dx, int dy, SlideScratch& scratch) {
  const bool horizontal = dx != 0;
  const int sign = horizontal ? dx : dy;
  // The board's own axes (objects are never rotated), times the sign: -0 across when negative.
  const Vec3 axis = horizontal ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec2 direction{axis.x * static_cast<float>(sign), axis.y * static_cast<float>(sign)};
  const Step step{n, static_cast<float>(n - 1) / 2.0f, dx, dy, horizontal, sign, direction, scene};
  walk.Refresh(list);
  const auto& entries = walk.entries();
  // Counting sort by lane, stable, so list order holds within a lane.
  auto& starts = scratch.starts;
  auto& laneOf = scratch.laneOf;
  auto& inLaneOrder = scratch.inLaneOrder;
  starts.assign(static_cast<std::size_t>(n) + 1, 0);
  laneOf.resize(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto& entry = entries[k];
    laneOf[k] = step.LaneOf(entry.single != nullptr ? entry.single->position() : walk.group(entry.group).at);
    ++starts[static_cast<std::size_t>(laneOf[k])];
  }
  std::size_t next = 0;
  for (std::size_t& start : starts) next += std::exchange(start, next);
  inLaneOrder.resize(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    inLaneOrder[starts[static_cast<std::size_t>(laneOf[k])]++] = {k, laneOf[k]};
  }
  // starts[0] is now where lane 1 begins and starts[n - 1] where the circles in no lane begin.
  for (std::size_t k = starts[0]; k < starts[static_cast<std::size_t>(n - 1)]; ++k) {
    const auto [index, lane] = inLaneOrder[k];
    const auto& entry = entries[index];
    if (entry.single != nullptr) {
      step.One(*entry.single, lane);
    } else if (!walk.holding()) {
      // Written out during this step: the members go one by one, as they would have together.
      for (const auto& m : walk.members()) {
        if (m.group == entry.group) step.One(*m.circle, lane);
      }
    } else if (const Vec3 p = walk.group(entry.group).at; !step.Blocked(p)) {
      walk.Move(entry.group, {p.x + static_cast<float>(dx), p.y + static_cast<float>(dy), 0});
    }
  }
}

// The walk knows how many copies there are, and a circle that dies is a young one near the end of
// the list.
void Unlist(std::vector<GameObject*>& list, SwitchedOffGroups& walk, const GameObject& circle) {
  if (const auto copies = walk.Copies(circle)) {
    for (std::size_t i = list.size(), left = *copies; left > 0 && i-- > 0;) {
      if (list[i] != &circle) continue;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      --left;
    }
  } else {
    std::erase(list, &circle);
  }
  walk.Erased(circle);
}

}  // namespace vintrel
