#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Numbers.h"

namespace vintrel {

enum class Shape { None, Circle, RoundedRect };
enum class TextAlign { Left, Center, Right };

// A world-space picture one unit across at scale 1, centred on its object and tinted.
struct Sprite final : Cloneable<Sprite> {
  Shape shape = Shape::Circle;
  Color color;
  float cornerRadius = 0.2f;  // rounded rectangles, world units at scale 1
  int order = 0;              // draw order among world items; lower first
  Vec2 offset;                // drawn this far (world units) from its object
};

// World-space text centred on its object; its height follows the object's y scale.
struct WorldText final : Cloneable<WorldText> {
  std::string text;
  // When set, shown instead of `text`: a count that changes on every move is made into digits
  // only when it is drawn or dumped.
  std::optional<std::int32_t> number;
  Color color{0, 0, 0, 1};
  float size = 0.5f;  // text height in world units at scale 1
  int order = 1;
  Vec2 offset;                   // drawn this far (world units) from its object
  bool fadesWithSprite = false;  // takes the alpha of its object's sprite tint as well

  // What the text shows; `buffer` holds the digits of a number.
  std::string_view Shown(DigitBuffer& buffer) const {
    return number ? DecimalDigits(*number, buffer) : std::string_view(text);
  }
  std::string Shown() const {
    DigitBuffer buffer;
    return std::string(Shown(buffer));
  }
};

// How a timed routine goes on changing its object, stated by the routine in the logic frame
// `frame` as it steps, so that a front end can hand the change to a compositor instead of
// following it frame by frame. At each coming frame the value `i` changes by `step`, and the
// routine adds i * `grow` to the object's x and y scale and i * `rise` to its height; with
// `fades` its sprite's alpha is i. It steps on for `left` more frames. Drawing only: no rule
// reads it.
struct MotionPlan {
  std::int64_t frame = -1;
  float i = 0, step = 0, grow = 0, rise = 0;
  bool fades = false;
  int left = 0;
};
// The plan that the routine animating an object stated last.
struct PlannedMotion final : Cloneable<PlannedMotion> {
  MotionPlan plan;
};

// Orthographic camera: half the visible height in world units and the clear colour.
struct Camera final : Cloneable<Camera> {
  float orthographicSize = 5;
  Color backgroundColor{0, 0, 0, 1};
};

// Where a screen element sits: `anchor` is a point of the window (0..1, origin bottom left), and
// `offset` and `size` are in pixels of the 1080 x 1920 reference canvas, scaled to the window.
// The scenes write their layout in it too.
struct ScreenRect final : Cloneable<ScreenRect> {
  // The same three on the 1600 x 900 landscape reference canvas, for a screen wider than tall.
  struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 100};
  };
  ScreenRect() = default;
  ScreenRect(Vec2 at, Vec2 shift, Vec2 extent) : anchor(at), offset(shift), size(extent) {}
  ScreenRect(Vec2 at, Vec2 shift, Vec2 extent, Place landscape)
      : anchor(at), offset(shift), size(extent), wide(landscape) {}

  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset;
  Vec2 size{100, 100};
  // Where it goes on a landscape screen; none: as on a portrait one, at the portrait scale.
  std::optional<Place> wide;
  // The whole window, edge to edge, whatever the rest says: a layer that dims the screen.
  bool fillsWindow = false;
  // Drawn before the screen elements without it (in scene order among those with it): a plate
  // behind texts that were made before it.
  bool beneath = false;
  // While this is active the element stands `aside` further along (reference pixels of the
  // canvas in use, `wideAside` on the landscape one): a row that makes room for a button joining it.
  const GameObject* asideWhile = nullptr;
  Vec2 aside, wideAside;
  // Neither drawn nor hit while this is active: what a card hides beneath it.
  const GameObject* hiddenUnder = nullptr;
  // A tap on it reaches no backdrop button: the body of a card over its backdrop.
  bool stopsTaps = false;
};

struct ScreenText final : Cloneable<ScreenText> {
  std::string text;
  Color color;
  float fontSize = 60;  // reference pixels
  TextAlign align = TextAlign::Center;
  bool heading = false;  // the title of its screen or card: a heading to a screen reader
};

// The icon of a screen image: a name (what the game swaps) and how it is drawn, a font glyph.
struct Icon {
  std::string name;
  std::string glyph;
  float glyphScale = 0.6f;  // glyph height as part of the element's height
  friend bool operator==(const Icon&, const Icon&) = default;
};

// A filled shape behind an optional icon; `color` is the tint of the shape, `iconColor` of the icon.
struct ScreenImage final : Cloneable<ScreenImage> {
  Shape shape = Shape::RoundedRect;
  Color color;
  float cornerRadius = 24;  // reference pixels
  Icon icon;
  Color iconColor{1, 1, 1, 1};
};

// A pressable screen element bound to a behaviour's operation.
struct Button final : Cloneable<Button> {
  std::string operation;
  std::function<void()> onClick;
  // What those who cannot see it call it (a screen reader), when its caption is not a word.
  std::string label;
  // For a switch, whether it is on now; empty for a plain button.
  std::function<bool()> isOn;
  // Hit only where a tap finds no other button and no tap shield: the dim area around a card,
  // which closes the card.
  bool backdrop = false;
  template <class T>
  void Bind(T& target, void (T::*op)(), std::string name) {
    operation = std::move(name);
    onClick = [t = &target, op] { (t->*op)(); };
  }
  // Runs the operation; the engine's observer hears of it first.
  void Press() const;
};

// While active, the screen is cleared with this colour instead of the camera's.
struct Backdrop final : Cloneable<Backdrop> {
  Color color;
};

}  // namespace vintrel
