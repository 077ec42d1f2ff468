#pragma once
#include <string>

#include "platform/engine/Scene.h"
#include "platform/render/Components.h"
#include "scenes/Palette.h"

namespace vintrel::ui {

// Screen elements on the 1080 x 1920 reference canvas, where a ScreenRect says.
GameObject& Element(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at);
// An element the game's own scenes never had: its id comes from the extra range
// (Scene::CreateExtra), so the ids of every other object stay as they were.
GameObject& ExtraElement(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at);
ScreenText& Text(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at, std::string text,
                 float fontSize, Color color, TextAlign align = TextAlign::Center);
// A screen's or a card's title: a text that a screen reader takes for a heading.
ScreenText& Title(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at, std::string text,
                  float fontSize, Color color);
ScreenImage& Panel(Scene& scene, GameObject* parent, std::string name, const ScreenRect& at, Color color,
                   float cornerRadius = 36);

// The scenes' two kinds of button: a fill and its caption's colour.
struct ButtonStyle {
  Color fill;
  Color caption;
};
inline constexpr ButtonStyle kPlainButton{palette::kButton, palette::kInk};
inline constexpr ButtonStyle kAccentButton{palette::kAccent, palette::kNumber};

// What a button shows and where: a rounded pill with a caption (text or glyph), and what a screen
// reader calls it when the caption is a glyph (a word reads as it is).
struct ButtonLook {
  std::string name;
  ScreenRect at;
  std::string caption;
  float fontSize = 64;
  ButtonStyle style = kPlainButton;
  std::string label{};  // none for a word, which reads as it is
};

// A button on its own object that runs `op` of `target`, known to scripts as `operation`.
template <class T>
Button& MakeButton(Scene& scene, GameObject* parent, ButtonLook look, T& target, void (T::*op)(),
                   std::string operation) {
  ScreenImage& image =
      Panel(scene, parent, std::move(look.name), look.at, look.style.fill, look.at.size.y / 2);
  GameObject& o = *image.gameObject();
  auto& text = o.AddComponent<ScreenText>();
  text.text = std::move(look.caption);
  text.fontSize = look.fontSize;
  text.color = look.style.caption;
  auto& button = o.AddComponent<Button>();
  button.Bind(target, op, std::move(operation));
  button.label = std::move(look.label);
  return button;
}

}  // namespace vintrel::ui
