#pragma once
#include <string>

#include "platform/engine/Scene.h"
#include "platform/render/Components.h"

namespace vintrel::ui {

// Screen elements on the 1080 x 1920 reference canvas: `anchor` is a point of the window (0..1,
// origin bottom left), `offset` and `size` are reference pixels.
struct Place {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset;
  Vec2 size{100, 100};
};

GameObject& Element(Scene& scene, GameObject* parent, std::string name, const Place& at);
ScreenText& Text(Scene& scene, GameObject* parent, std::string name, const Place& at, std::string text,
                 float fontSize, Color color, TextAlign align = TextAlign::Center);
ScreenImage& Panel(Scene& scene, GameObject* parent, std::string name, const Place& at, Color color,
                   float cornerRadius = 36);

// A rounded button with a caption (text or glyph) on its own object.
template <class T>
Button& MakeButton(Scene& scene, GameObject* parent, std::string name, const Place& at, Color fill,
                   std::string caption, float fontSize, Color captionColor, T& target, void (T::*op)(),
                   std::string operation) {
  ScreenImage& image = Panel(scene, parent, std::move(name), at, fill, at.size.y / 2);
  GameObject& o = *image.gameObject();
  auto& text = o.AddComponent<ScreenText>();
  text.text = std::move(caption);
  text.fontSize = fontSize;
  text.color = captionColor;
  auto& button = o.AddComponent<Button>();
  button.Bind(target, op, std::move(operation));
  return button;
}

}  // namespace vintrel::ui
