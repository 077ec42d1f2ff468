/*
 * Builds screen elements in layers. Placed puts the ScreenRect on a new object, Element and
 * ExtraElement choose how the scene creates that object, Text and Panel add the component that
 * shows something, and Title marks a text as a heading. Text, Title and Panel return the component
 * rather than its object, so a caller can go on setting it.
 */
#include "scenes/Ui.h"

namespace vintrel::ui {

namespace {
GameObject& Placed(GameObject& o, const ScreenRect& at) {
  o.AddComponent<ScreenRect>(at);
  return o;
}
}  // namespace

GameObject& Element(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at) {
  return Placed(scene.Create(std::move(name), parent), at);
}

GameObject& ExtraElement(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at) {
  return Placed(scene.CreateExtra(std::move(name), parent), at);
}

ScreenText& Text(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at, std::string text,
                 float fontSize, Color color, TextAlign align) {
  auto& t = Element(scene, parent, std::move(name), at).AddComponent<ScreenText>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  return t;
}

ScreenText& Title(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at, std::string text,
                  float fontSize, Color color) {
  // No alignment is passed, so a title takes the declaration's default, TextAlign::Center.
  ScreenText& t = Text(scene, parent, std::move(name), at, std::move(text), fontSize, color);
  t.heading = true;
  return t;
}

ScreenImage& Panel(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at, Color color,
                   float cornerRadius) {
  auto& image = Element(scene, parent, std::move(name), at).AddComponent<ScreenImage>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  return image;
}

}  // namespace vintrel::ui
