#include "scenes/Ui.h"

namespace vintrel::ui {

GameObject& Element(Scene& scene, GameObject* parent, std::string name, const Place& at) {
  GameObject& o = scene.Create(std::move(name), parent);
  o.AddComponent<ScreenRect>(at);
  return o;
}

ScreenText& Text(Scene& scene, GameObject* parent, std::string name, const Place& at, std::string text,
                 float fontSize, Color color, TextAlign align) {
  auto& t = Element(scene, parent, std::move(name), at).AddComponent<ScreenText>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  return t;
}

ScreenImage& Panel(Scene& scene, GameObject* parent, std::string name, const Place& at, Color color,
                   float cornerRadius) {
  auto& image = Element(scene, parent, std::move(name), at).AddComponent<ScreenImage>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  return image;
}

}  // namespace vintrel::ui
