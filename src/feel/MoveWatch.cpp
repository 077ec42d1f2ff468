/*
 * Repeats the board's reading of keys and swipes to tell which way it moved, carrying the swipe's
 * starting point from frame to frame.
 */
#include "feel/MoveWatch.h"

#include <cmath>

#include "board/BoardAccess.h"
#include "platform/input/Input.h"

namespace vintrel {

std::optional<Vec2> MoveWatch::Taken(const Scene& scene, const InputFrame& input) {
  float threshold = 0;
  if (!VisitRunningBoard(scene,
                         [&](const auto& board, std::string_view) { threshold = board.SWIPE_THRESHOLD; })) {
    return std::nullopt;
  }
  std::optional<Vec2> taken;
  // In the order the board reads its keys.
  const std::pair<Key, Vec2> keys[] = {
      {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};
  for (const auto& [key, direction] : keys) {
    // The first key in the list wins: Left and Up released together give {-1, 0}.
    if (!taken && input.GetKeyUp(key)) taken = direction;
  }
  // Touches are followed even when a key has won, because fingerUp_ must be right for the next
  // swipe.
  for (const Touch& t : input.touches()) {
    if (t.phase == TouchPhase::Began) fingerUp_ = t.position;
    if (t.phase != TouchPhase::Ended) continue;
    const Vec2 d = t.position - fingerUp_;
    const float across = std::abs(d.x), up = std::abs(d.y);
    std::optional<Vec2> swipe;
    // An exact diagonal such as (80, 80) matches neither branch and leaves fingerUp_ alone.
    if (up > threshold && up > across) {
      swipe = Vec2{0, d.y > 0 ? 1.0f : -1.0f};
    } else if (across > threshold && across > up) {
      swipe = Vec2{d.x > 0 ? 1.0f : -1.0f, 0};
    }
    if (!swipe) continue;
    fingerUp_ = t.position;
    if (!taken) taken = swipe;
  }
  return taken;
}

}  // namespace vintrel
