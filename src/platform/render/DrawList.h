#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Components.h"

namespace vintrel {

class Scene;
class GameObject;
class MotionTracker;

struct DrawList;

// A command's text: bytes kept by its draw list (DrawList::Keep) or a string literal, so a command
// is a few numbers to copy and a list stays whole after the scene it was built from has changed.
class DrawText {
 public:
  constexpr DrawText() = default;
  template <std::size_t N>
  constexpr DrawText(const char (&literal)[N]) : view_(literal, N - 1) {}  // NOLINT: literals only
  constexpr operator std::string_view() const { return view_; }
  constexpr std::string_view view() const { return view_; }
  constexpr const char* data() const { return view_.data(); }
  constexpr std::size_t size() const { return view_.size(); }
  constexpr bool empty() const { return view_.empty(); }
  constexpr auto begin() const { return view_.begin(); }
  constexpr auto end() const { return view_.end(); }
  friend bool operator==(const DrawText& a, std::string_view b) { return a.view_ == b; }
  // Two texts compare their bytes (the frame loop compares whole lists); a template, so that a
  // literal still compares through the string_view above.
  template <std::same_as<DrawText> T>
  friend bool operator==(const DrawText& a, const T& b) {
    return a.view_ == b.view_;
  }
  friend std::ostream& operator<<(std::ostream& out, const DrawText& t) { return out << t.view_; }

 private:
  friend struct DrawList;
  explicit constexpr DrawText(std::string_view kept) : view_(kept) {}
  std::string_view view_;
};

// Backend-neutral drawing, in window pixels with the origin at the top left and y down.
struct DrawCommand {
  enum class Kind { Clear, Circle, RoundRect, Text };
  Kind kind = Kind::Clear;
  Color color;
  float x = 0, y = 0;  // centre
  float w = 0, h = 0;  // size; a circle's diameter is w
  float radius = 0;    // corner radius of a rounded rectangle
  DrawText text;       // lines separated by '\n'
  float fontSize = 0;  // pixel height of a line
  TextAlign align = TextAlign::Center;
  std::uint64_t id = 0;  // the scene object drawn; 0 for what a front end adds (a notice)
  bool glyph = false;    // a text that is a screen image's picture
  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
  DrawList() = default;
  DrawList(const DrawList& other);
  DrawList& operator=(const DrawList& other);
  DrawList(DrawList&&) noexcept = default;
  DrawList& operator=(DrawList&&) noexcept = default;
  ~DrawList();

  std::vector<DrawCommand> commands;
  // A copy of `text` that lives as long as the list, until Clear; its storage is kept for the next
  // frame, so a steady scene's list allocates nothing.
  DrawText Keep(std::string_view text);
  // No commands and no kept texts.
  void Clear();
  // One command a line, for tests and bug reports.
  std::string ToText() const;

 private:
  struct Chunk {
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    std::size_t used = 0;
  };
  std::vector<Chunk> chunks_;
  std::size_t current_ = 0;  // the chunk being filled
};

// The smallest button a finger or a pointer can be sure to hit, in points (CSS pixels).
inline constexpr float kMinTargetPoints = 44;

// What of a window a front end keeps clear (a phone's notch, its home indicator, a margin), in
// window pixels from each edge.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

// How the scene maps onto a window of width x height pixels; `pointScale` is the window pixels
// of one point (the web's device pixel ratio, the desktop's output pixels per window unit). The
// scene is laid out inside the window less `safe`; only the background and layers that fill the
// window reach its edges.
class ScreenMapping {
 public:
  ScreenMapping(float width, float height, float orthographicSize, float pointScale = 1,
                SafeInsets safe = {});
  float width() const { return width_; }
  float height() const { return height_; }
  // Pixels per world unit. The camera shows twice its size in height, but never less width than
  // a 9:16 portrait screen would, so the board stays whole on tall phones.
  float pixelsPerUnit() const { return ppu_; }
  // Scale from the 1080 x 1920 reference canvas.
  float canvasScale() const { return canvas_; }
  // The safe area is a landscape one (5:4 or wider): screen elements with a landscape place take it, scaled
  // from the 1600 x 900 landscape reference canvas.
  bool wide() const { return wide_; }
  Vec2 WorldToWindow(Vec2 world) const;
  // Centre and size of a screen element, window pixels from the top left.
  void Locate(const ScreenRect& rect, Vec2& centre, Vec2& size) const;
  // A button's place: as Locate, but never smaller than kMinTargetPoints on either side, and
  // whole inside the safe area.
  void LocateTarget(const ScreenRect& rect, Vec2& centre, Vec2& size) const;
  float minTarget() const { return minTarget_; }
  // Scale of the reference canvas an element is placed on, for its text and corner sizes.
  float ScaleOf(const ScreenRect& rect) const { return wide_ && rect.wide ? wideCanvas_ : canvas_; }

 private:
  float width_, height_, ppu_, canvas_, wideCanvas_, minTarget_;
  float left_, top_, safeWidth_, safeHeight_;
  bool wide_;
};

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kWideCanvasWidth = 1600;
inline constexpr float kWideCanvasHeight = 900;

// What a front end adds to the scene's own drawing.
struct DrawOptions {
  float pointScale = 1;                   // as ScreenMapping's
  std::uint64_t focus = 0;                // object id of the button with the keyboard focus, 0 for none
  const MotionTracker* motion = nullptr;  // the slides and nudges to draw; none: as things stand
  SafeInsets safe{};                      // as ScreenMapping's
};

ScreenMapping MappingFor(const Scene& scene, float width, float height, float pointScale = 1,
                         SafeInsets safe = {});
void BuildDrawList(const Scene& scene, float width, float height, DrawList& out,
                   const DrawOptions& options = {});
DrawList BuildDrawList(const Scene& scene, float width, float height, const DrawOptions& options = {});

// The topmost active button under a touch or click; `pixel` has its origin at the bottom left.
Button* HitButton(const Scene& scene, float width, float height, Vec2 pixel, float pointScale = 1,
                  SafeInsets safe = {});
// The active button of the scene bound to `operation`, if any.
Button* FindButton(const Scene& scene, std::string_view operation);
Camera* FindCamera(const Scene& scene);
// The button of the object with this id, while it is active: a tap's button may be gone by the
// time the tap ends (another press switched the scene).
Button* ActiveButtonOf(const Scene& scene, std::uint64_t objectId);

}  // namespace vintrel
