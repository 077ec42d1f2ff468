#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"

namespace vintrel::testing {

// Draw lists written by hand, for the tests of what the web page makes of them.

// The window's clear, as the camera (object 1) draws it.
inline DrawCommand Clear() {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clear;
  c.color = {0.1f, 0.1f, 0.1f, 1};
  c.id = 1;
  return c;
}

// Object `id` drawn as a circle `d` across, centred at (x, y).
inline DrawCommand Circle(std::uint64_t id, float x, float y, float d = 100, float alpha = 1) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Circle;
  c.x = x, c.y = y, c.w = d, c.h = d;
  c.color = {0.9f, 0.5f, 0.2f, alpha};
  c.id = id;
  return c;
}

// Object `id` drawn as a text in a 300 x 100 box centred at (x, y).
inline DrawCommand Label(std::uint64_t id, float x, float y, DrawText text) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.x = x, c.y = y, c.w = 300, c.h = 100;
  c.fontSize = 40;
  c.text = text;
  c.id = id;
  return c;
}

inline DrawList List(std::vector<DrawCommand> commands) {
  DrawList list;
  list.commands = std::move(commands);
  return list;
}

}  // namespace vintrel::testing
