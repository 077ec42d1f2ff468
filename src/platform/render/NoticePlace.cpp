#include "platform/render/NoticePlace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/DrawList.h"

namespace vintrel {

namespace {

struct Box {
  float left, top, right, bottom;
  bool Meets(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

Box Around(Vec2 centre, Vec2 size) {
  return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2};
}

// What the notice must not cover. A shape of a fifth of the screen or more is a layer behind
// things (the board's frame, a dimmed screen, a card), not a thing to read.
std::vector<Box> Obstacles(const DrawList& scene, float width, float height) {
  std::vector<Box> out;
  for (const DrawCommand& c : scene.commands) {
    if (c.color.a <= 0) continue;
    switch (c.kind) {
      case DrawCommand::Kind::Clear:
        break;
      case DrawCommand::Kind::Text:
        if (c.text.empty()) break;
        // A world text has no box of its own: twice its line height wide stands for it.
        out.push_back(c.w > 0 && c.h > 0 ? Around({c.x, c.y}, {c.w, c.h})
                                         : Around({c.x, c.y}, {c.fontSize * 2, c.fontSize}));
        break;
      case DrawCommand::Kind::Circle:
      case DrawCommand::Kind::RoundRect:
        if (c.w * c.h < 0.2f * width * height) out.push_back(Around({c.x, c.y}, {c.w, c.h}));
        break;
    }
  }
  return out;
}

}  // namespace

NoticeSpot PlaceNotice(const DrawList& scene, Vec2 size, float width, float height, float preferredY) {
  const std::vector<Box> obstacles = Obstacles(scene, width, height);
  const float step = std::max(1.0f, height / 960);
  const auto steps = static_cast<int>(std::ceil(height / step));
  for (const float scale : {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f}) {
    const Vec2 scaled{size.x * scale, size.y * scale};
    const float gap = std::max(2.0f, scaled.y * 0.06f);  // a little air around the box
    const Box padded = Around({width / 2, 0}, {scaled.x + 2 * gap, scaled.y + 2 * gap});
    auto free = [&](float y) {
      const Box box{padded.left, y + padded.top, padded.right, y + padded.bottom};
      if (box.top < 0 || box.bottom > height) return false;
      return std::none_of(obstacles.begin(), obstacles.end(), [&](const Box& o) { return box.Meets(o); });
    };
    // Out from the usual height, a step at a time, up before down.
    for (int i = 0; i <= steps; ++i) {
      const float off = static_cast<float>(i) * step;
      for (const float y : {preferredY - off, preferredY + off}) {
        if (free(y)) return {{width / 2, y}, scale};
      }
    }
  }
  return {{width / 2, preferredY}, 1};
}

}  // namespace vintrel
