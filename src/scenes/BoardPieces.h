#pragma once
#include <string>

#include "platform/engine/Scene.h"
#include "platform/render/Components.h"
#include "scenes/Palette.h"

namespace vintrel {

// The pieces the game's boards and the tutorial's board are both made of.

// The scene's camera, on the dark theme, showing `halfHeight` world units above and below.
Camera& MainCamera(Scene& scene, float halfHeight);

// A faint cell of the grid under the circles, one unit across at `at`.
GameObject& BoardCell(Scene& scene, GameObject& parent, std::string name, Vec2 at);

// Makes `c` a circle: a disc tinted `tint` at `scale` with its number on top, counted down by
// `Counter` (the game's Blocks or the tutorial's TutBlock).
template <class Counter>
Counter& MakeCircle(GameObject& c, float scale, Color tint) {
  c.SetTag("circle");
  c.SetLocalScale({scale, scale, 1});
  auto& sprite = c.AddComponent<Sprite>();
  sprite.shape = Shape::Circle;
  sprite.color = tint;
  sprite.order = 1;
  auto& number = c.AddComponent<WorldText>();
  number.color = palette::kNumber;
  number.size = 0.55f;
  number.order = 2;
  auto& counter = c.AddComponent<Counter>();
  counter.Mytext = &number;
  return counter;
}

}  // namespace vintrel
