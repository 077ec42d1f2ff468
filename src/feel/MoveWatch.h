#pragma once
#include <optional>

#include "platform/engine/Math.h"

namespace vintrel {

class Scene;
class InputFrame;

// Which move, if any, the running board took from a frame's input: the first arrow key it acts
// on, or a swipe as the board judges one (its threshold, its single finger-up point). Read from
// outside: the board is only looked at, never called.
class MoveWatch {
 public:
  // After the frame; the direction as a unit vector, none when no board took a move.
  std::optional<Vec2> Taken(const Scene& scene, const InputFrame& input);

 private:
  Vec2 fingerUp_;
};

}  // namespace vintrel
