/*
 * Flattens a scene's active objects into draw commands in window pixels, and finds which button
 * lies under a pixel. Both jobs place screen elements through ScreenMapping, so a button is hit
 * where it is drawn as long as both get the same window size, point scale and insets.
 * BuildDrawList empties the list, then adds the clear command, the world items sorted by order,
 * and the screen elements on top. Command texts point into chunks owned by the list, so they last
 * until it is cleared or destroyed.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/engine/Scene.h"
#include "platform/render/Legibility.h"
#include "platform/render/Motion.h"

namespace vintrel {

namespace {

constexpr float kPortraitAspect = 9.0f / 16.0f;
// Safe width over safe height from which the landscape layout applies: 1000 x 800 is wide, 1000 x
// 801 is not.
constexpr float kWideFrom = 1.25f;
constexpr float kNudgeReach = 14;  // reference pixels: a few pixels on a phone

struct WorldItem {
  int order;
  // Index in the unsorted vector, which breaks ties between equal orders when sorting.
  std::size_t place;
  DrawCommand command;
};

// "Score \n5" keeps its blank in the text, but a centred line should not lean left because of it.
// Texts without such blanks (nearly all) are kept as they are.
DrawText WithoutTrailingBlanks(std::string_view text, DrawList& list) {
  if (text.find(" \n") == std::string_view::npos && !text.ends_with(' ')) return list.Keep(text);
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    // Steps back over the blanks but not past the line's start, so a line of blanks becomes empty
    // and keeps its line break. For "Score \n5", `stop` is 6 and `last` ends at 5, which gives
    // "Score\n5".
    std::size_t last = stop;
    while (last > start && text[last - 1] == ' ') --last;
    out.append(text, start, last - start);
    // `out` dies with this call; the list's own copy is what the command may point to.
    if (end == std::string_view::npos) return list.Keep(out);
    out += '\n';
    start = end + 1;
  }
}

// Focus ring thickness, in points.
constexpr float kFocusRing = 3;

// A ring just outside a circle whose colour fades into the background, to draw before it.
bool OutlineOf(const DrawCommand& circle, Color background, float pointScale, DrawCommand& ring) {
  if (circle.color.a <= 0) return false;
  const Color colour = OutlineFor(circle.color, background);
  if (colour.a <= 0) return false;
  ring = circle;
  ring.color = colour;
  // 4.5% of the diameter, but at least 1.5 points: a circle 100 pixels across at point scale 1
  // gets 4.5 pixels on each side, so its ring is 109 across.
  const float width = std::max(1.5f * pointScale, circle.w * 0.045f);
  ring.w += 2 * width;
  ring.h += 2 * width;
  return true;
}

// The ring is a whole rounded rectangle larger than the element, not a hollow one, so it has to be
// pushed before the element that covers its middle. The radius grows by the same width as the
// sides, which keeps the band even around the corners.
void PushFocusRing(Vec2 centre, Vec2 size, float radius, Color background, float pointScale, DrawList& out) {
  const float width = kFocusRing * pointScale;
  DrawCommand c;
  c.kind = DrawCommand::Kind::RoundRect;
  c.color = FocusRingFor(background);
  c.x = centre.x;
  c.y = centre.y;
  c.w = size.x + 2 * width;
  c.h = size.y + 2 * width;
  c.radius = radius + width;
  out.commands.push_back(std::move(c));
}

bool HiddenNow(const ScreenRect& rect) {
  return rect.hiddenUnder != nullptr && rect.hiddenUnder->activeInHierarchy();
}

// Of the active objects only: switched-off circles pile up in a long game.
const Backdrop* ActiveBackdrop(const Scene& scene) {
  // With several active backdrops, the first in the scene's active order wins.
  for (const GameObject* o : scene.activeObjects()) {
    if (const auto* b = o->GetComponent<Backdrop>()) return b;
  }
  return nullptr;
}

bool Inside(Vec2 p, Vec2 centre, Vec2 size) {
  return p.x >= centre.x - size.x / 2 && p.x <= centre.x + size.x / 2 && p.y >= centre.y - size.y / 2 &&
         p.y <= centre.y + size.y / 2;
}

// Appends one element back to front: focus ring, outline, shape, icon, caption. The object must
// have a ScreenRect, which is used without a check; BuildDrawList passes only such objects.
void AppendScreenItems(const GameObject& o, const ScreenMapping& m, Color background,
                       const DrawOptions& options, DrawList& out) {
  const auto* rect = o.GetComponent<ScreenRect>();
  Vec2 centre, size;
  m.Locate(*rect, centre, size);
  float grown = 1;  // a small button grows to a target a finger hits, its caption with it
  const bool button = o.GetComponent<Button>() != nullptr;
  if (button) {
    const float placed = size.y;
    m.LocateTarget(*rect, centre, size);
    // If a button placed 40 pixels high is raised to 60, its caption is drawn 1.5 times as large.
    // A placed height of zero leaves the factor at 1 instead of dividing by it. The icon needs no
    // factor, as its size is taken from the grown height.
    if (placed > 0) grown = size.y / placed;
  }
  const auto* image = o.GetComponent<ScreenImage>();
  // A focus of 0 means that nothing is focused.
  if (button && options.focus != 0 && o.id() == options.focus) {
    const float radius =
        image ? std::min(image->cornerRadius * m.ScaleOf(*rect), std::min(size.x, size.y) / 2) : 0;
    PushFocusRing(centre, size,
                  image && image->shape == Shape::Circle ? std::min(size.x, size.y) / 2 : radius, background,
                  options.pointScale, out);
  }
  if (image != nullptr) {
    // An invisible shape adds no command, yet the icon below is still drawn, so an image can be an
    // icon alone.
    if (image->shape != Shape::None && image->color.a > 0 && size.x > 0 && size.y > 0) {
      DrawCommand c;
      c.kind = image->shape == Shape::Circle ? DrawCommand::Kind::Circle : DrawCommand::Kind::RoundRect;
      c.color = image->color;
      c.x = centre.x;
      c.y = centre.y;
      c.w = size.x;
      c.h = size.y;
      // Capped at half the shorter side, beyond which the corners would overlap.
      c.radius = std::min(image->cornerRadius * m.ScaleOf(*rect), std::min(size.x, size.y) / 2);
      c.id = o.id();
      if (DrawCommand ring;
          c.kind == DrawCommand::Kind::Circle && OutlineOf(c, background, options.pointScale, ring)) {
        out.commands.push_back(std::move(ring));
      }
      out.commands.push_back(std::move(c));
    }
    if (!image->icon.glyph.empty()) {
      DrawCommand c;
      c.kind = DrawCommand::Kind::Text;
      c.color = image->iconColor;
      c.x = centre.x;
      c.y = centre.y;
      c.w = size.x;
      c.h = size.y;
      c.text = out.Keep(image->icon.glyph);
      c.fontSize = size.y * image->icon.glyphScale;
      c.id = o.id();
      c.glyph = true;
      out.commands.push_back(std::move(c));
    }
  }
  if (const auto* text = o.GetComponent<ScreenText>()) {
    if (!text->text.empty()) {
      DrawCommand c;
      c.kind = DrawCommand::Kind::Text;
      c.color = text->color;
      c.x = centre.x;
      c.y = centre.y;
      c.w = size.x;
      c.h = size.y;
      c.text = WithoutTrailingBlanks(text->text, out);
      c.fontSize = text->fontSize * m.ScaleOf(*rect) * grown;
      c.align = text->align;
      c.id = o.id();
      out.commands.push_back(std::move(c));
    }
  }
}

}  // namespace

// Works out the scales once, for the safe area rather than the whole window. A point scale or
// camera size that is not positive counts as 1, which keeps the divisions below valid.
ScreenMapping::ScreenMapping(float width, float height, float orthographicSize, float pointScale,
                             SafeInsets safe)
    : width_(width), height_(height), minTarget_(kMinTargetPoints * (pointScale > 0 ? pointScale : 1)) {
  // Insets that leave less than a sliver are ignored rather than squeezing the scene to nothing.
  const float keptW = width - safe.left - safe.right, keptH = height - safe.top - safe.bottom;
  // The insets are taken or dropped together: on a window 1000 wide, 300 on the left and 250 on
  // the right keep 450, less than half, so the top and bottom ones are ignored too.
  const bool usable = safe.left >= 0 && safe.top >= 0 && safe.right >= 0 && safe.bottom >= 0 &&
                      keptW >= width / 2 && keptH >= height / 2;
  left_ = usable ? safe.left : 0;
  top_ = usable ? safe.top : 0;
  safeWidth_ = usable ? keptW : width;
  safeHeight_ = usable ? keptH : height;
  const float visible = 2 * (orthographicSize > 0 ? orthographicSize : 1);
  // The tighter of two fits: the camera's full height, and a 9:16 portrait view of that height.
  // With size 5, 10 by 5.625 units must fit, so 1080 x 1920 gives 192 pixels per unit by either
  // measure, while 1920 x 1080 gives 108, set by its height.
  ppu_ = std::min(safeHeight_ / visible, safeWidth_ / (visible * kPortraitAspect));
  canvas_ = std::min(safeWidth_ / kCanvasWidth, safeHeight_ / kCanvasHeight);
  wideCanvas_ = std::min(safeWidth_ / kWideCanvasWidth, safeHeight_ / kWideCanvasHeight);
  // From about 4:3 on; a squarer screen keeps the portrait layout, which fits it better.
  wide_ = safeWidth_ >= kWideFrom * safeHeight_;
}

// The world origin falls in the middle of the safe area, and y is flipped because it grows upwards
// in the world and downwards in the window. At 192 pixels per unit on 1080 x 1920 without insets,
// (1, 2) lands at (732, 576).
Vec2 ScreenMapping::WorldToWindow(Vec2 world) const {
  return {left_ + safeWidth_ / 2 + world.x * ppu_, top_ + safeHeight_ / 2 - world.y * ppu_};
}

void ScreenMapping::Locate(const ScreenRect& rect, Vec2& centre, Vec2& size) const {
  // Measured on the window, not the safe area, so a dimming layer also covers the strips under the
  // insets.
  if (rect.fillsWindow) {
    centre = {width_ / 2, height_ / 2};
    size = {width_, height_};
    return;
  }
  // Both are needed: a wide screen and a landscape place. Otherwise the portrait numbers go with
  // the portrait scale.
  const bool landscape = wide_ && rect.wide;
  const Vec2 anchor = landscape ? rect.wide->anchor : rect.anchor;
  const Vec2 offset = landscape ? rect.wide->offset : rect.offset;
  const Vec2 extent = landscape ? rect.wide->size : rect.size;
  const float scale = landscape ? wideCanvas_ : canvas_;
  Vec2 shift = offset;
  if (rect.asideWhile != nullptr && rect.asideWhile->activeInHierarchy())
    shift = shift + (landscape ? rect.wideAside : rect.aside);
  // Anchor and offset count up from the bottom left, the result down from the top. On 1080 x 1920
  // without insets, anchor (0.5, 0) with offset (0, 300) gives the centre (540, 1620).
  centre = {left_ + anchor.x * safeWidth_ + shift.x * scale,
            top_ + safeHeight_ - (anchor.y * safeHeight_ + shift.y * scale)};
  size = extent * scale;
}

// The area in which a button is both drawn and hit: its placed size raised to the minimum target,
// then pushed back inside the safe area. A button 120 wide centred at 30 moves to 60 when the safe
// area starts at 0.
void ScreenMapping::LocateTarget(const ScreenRect& rect, Vec2& centre, Vec2& size) const {
  Locate(rect, centre, size);
  if (rect.fillsWindow) return;
  size = {std::max(size.x, minTarget_), std::max(size.y, minTarget_)};
  // A button that grew past, or sits near, an edge of the safe area stays whole inside it.
  auto inside = [](float c, float half, float low, float extent) {
    // Wider than the area, it cannot fit; the centre stays, as std::clamp must not be given a
    // lower bound above the upper one.
    if (2 * half > extent) return c;
    return std::clamp(c, low + half, low + extent - half);
  };
  centre = {inside(centre.x, size.x / 2, left_, safeWidth_), inside(centre.y, size.y / 2, top_, safeHeight_)};
}

// The first camera among the active objects, or null; callers here then use a size of 5, the
// default of Camera.
Camera* FindCamera(const Scene& scene) {
  for (const GameObject* o : scene.activeObjects()) {
    if (auto* cam = o->GetComponent<Camera>()) return cam;
  }
  return nullptr;
}

ScreenMapping MappingFor(const Scene& scene, float width, float height, float pointScale, SafeInsets safe) {
  const Camera* cam = FindCamera(scene);
  return ScreenMapping(width, height, cam ? cam->orthographicSize : 5, pointScale, safe);
}

// `out` may be reused from frame to frame: clearing it keeps its memory, but ends the use of texts
// from the previous build.
void BuildDrawList(const Scene& scene, float width, float height, DrawList& out, const DrawOptions& options) {
  out.Clear();
  const Camera* cam = FindCamera(scene);
  const ScreenMapping m(width, height, cam ? cam->orthographicSize : 5, options.pointScale, options.safe);
  DrawCommand clear;
  clear.kind = DrawCommand::Kind::Clear;
  clear.color = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
  // Replaced before anything else is built, because outlines and focus rings are coloured against
  // this value.
  if (const Backdrop* backdrop = ActiveBackdrop(scene)) clear.color = backdrop->color;
  clear.w = width;
  clear.h = height;
  clear.id = cam ? cam->gameObject()->id() : 0;
  out.commands.push_back(clear);
  const MotionTracker* motion = options.motion;
  // Counted in pixels with y upwards, hence the minus sign where it is added to a window position.
  // Only world items take it; screen elements stay still.
  const Vec2 nudge = motion ? motion->NudgeShift() * (kNudgeReach * m.canvasScale()) : Vec2{};

  std::vector<WorldItem> world;
  world.reserve(3 * scene.activeObjects().size());  // a sprite, its outline and a text at most per object
  std::vector<const GameObject*> screen;
  DigitBuffer digits;
  for (const GameObject* active : scene.activeObjects()) {
    const GameObject& o = *active;
    // A ScreenRect makes the object a screen element for good: even when hidden it is skipped
    // here, and a Sprite or WorldText on it is not drawn.
    if (const auto* rect = o.GetComponent<ScreenRect>()) {
      if (!HiddenNow(*rect)) screen.push_back(&o);
      continue;
    }
    const Vec3 p = o.position();
    const Vec3 s = o.localScale();
    // The tracker changes only where the object is drawn; its own position is left alone.
    const Vec2 drawn = motion ? motion->DrawnAt(o.id(), {p.x, p.y}) : Vec2{p.x, p.y};
    const Vec2 at = m.WorldToWindow(drawn) + Vec2{nudge.x, -nudge.y};
    const auto* sprite = o.GetComponent<Sprite>();
    if (sprite != nullptr) {
      if (sprite->shape != Shape::None && s.x > 0 && s.y > 0) {
        DrawCommand c;
        c.kind = sprite->shape == Shape::Circle ? DrawCommand::Kind::Circle : DrawCommand::Kind::RoundRect;
        c.color = sprite->color;
        c.x = at.x + sprite->offset.x * m.pixelsPerUnit();
        // The offset is not multiplied by the object's scale, so it stays the same while the
        // object grows or shrinks.
        c.y = at.y - sprite->offset.y * m.pixelsPerUnit();
        c.id = o.id();
        c.w = s.x * m.pixelsPerUnit();
        c.h = s.y * m.pixelsPerUnit();
        c.radius = std::min(sprite->cornerRadius * s.y * m.pixelsPerUnit(), std::min(c.w, c.h) / 2);
        if (DrawCommand ring;
            c.kind == DrawCommand::Kind::Circle && OutlineOf(c, clear.color, options.pointScale, ring)) {
          // With the same order and the place just before its circle's, the ring stays directly
          // behind that circle after sorting.
          world.push_back({sprite->order, world.size(), ring});
        }
        world.push_back({sprite->order, world.size(), c});
      }
    }
    if (const auto* text = o.GetComponent<WorldText>()) {
      // For a number, `shown` points into `digits`, which the next number overwrites, so the text
      // must be kept in the list within this pass.
      const std::string_view shown = text->Shown(digits);
      if (!shown.empty() && s.y > 0) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.color = text->color;
        // Alphas multiply: a text at 0.8 on a sprite at 0.5 is drawn at 0.4.
        if (text->fadesWithSprite && sprite != nullptr) c.color.a *= sprite->color.a;
        c.x = at.x + text->offset.x * m.pixelsPerUnit();
        c.y = at.y - text->offset.y * m.pixelsPerUnit();
        c.text = out.Keep(shown);
        c.fontSize = text->size * s.y * m.pixelsPerUnit();
        c.id = o.id();
        world.push_back({text->order, world.size(), c});
      }
    }
  }
  // The place keeps scene order among equal orders, as a stable sort would, without its buffer.
  std::sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.order != b.order ? a.order < b.order : a.place < b.place;
  });
  // An estimate that spares reallocations, not a limit: focus rings and outlines can take an
  // element past three commands.
  out.commands.reserve(1 + world.size() + 3 * screen.size());
  for (const WorldItem& item : world) out.commands.push_back(item.command);
  // Two passes over the same elements put those marked `beneath` first, each group in scene order.
  // World items are already in the list, so whatever their order they lie under the screen
  // elements.
  for (const bool beneath : {true, false}) {
    for (const GameObject* o : screen) {
      if (o->GetComponent<ScreenRect>()->beneath == beneath)
        AppendScreenItems(*o, m, clear.color, options, out);
    }
  }
}

DrawList BuildDrawList(const Scene& scene, float width, float height, const DrawOptions& options) {
  DrawList list;
  BuildDrawList(scene, width, height, list, options);
  return list;
}

// Finds the button for a tap, or null. All the active elements are looked at before deciding, so a
// tap shield blocks a backdrop button wherever the two stand in the scene, while an ordinary
// button under the tap still wins.
Button* HitButton(const Scene& scene, float width, float height, Vec2 pixel, float pointScale,
                  SafeInsets safe) {
  const ScreenMapping m = MappingFor(scene, width, height, pointScale, safe);
  // The pixel's y counts from the bottom and the layout's from the top: on a window 1920 high, 300
  // becomes 1620.
  const Vec2 p{pixel.x, height - pixel.y};
  Button* hit = nullptr;
  Button* backdrop = nullptr;
  bool shielded = false;
  for (const GameObject* o : scene.activeObjects()) {
    const auto* rect = o->GetComponent<ScreenRect>();
    if (rect == nullptr || HiddenNow(*rect)) continue;
    auto* button = o->GetComponent<Button>();
    const bool shield = rect->stopsTaps;
    if (button == nullptr && !shield) continue;
    Vec2 centre, size;
    if (button != nullptr) {
      // A button is tested over its enlarged target, a mere shield over its placed size, just as
      // each is drawn.
      m.LocateTarget(*rect, centre, size);
    } else {
      m.Locate(*rect, centre, size);
    }
    if (!Inside(p, centre, size)) continue;
    if (shield) shielded = true;
    if (button == nullptr) continue;
    if (button->backdrop) {
      backdrop = button;
    } else {
      hit = button;  // later objects draw on top
    }
  }
  // The backdrop button is the last resort; on a shielded spot with no ordinary button the tap
  // hits nothing.
  if (hit == nullptr && !shielded) return backdrop;
  return hit;
}

// Operation names need not be unique; the first active match is returned.
Button* FindButton(const Scene& scene, std::string_view operation) {
  for (const GameObject* o : scene.activeObjects()) {
    if (auto* b = o->GetComponent<Button>(); b != nullptr && b->operation == operation) return b;
  }
  return nullptr;
}

// Searches the inactive objects too, and ends at the matching id, so a switched-off object gives
// null.
Button* ActiveButtonOf(const Scene& scene, std::uint64_t objectId) {
  for (const auto& o : scene.objects()) {
    if (o->id() == objectId) return o->activeInHierarchy() ? o->GetComponent<Button>() : nullptr;
  }
  return nullptr;
}

DrawList::DrawList(const DrawList& other) {
  *this = other;
}

DrawList& DrawList::operator=(const DrawList& other) {
  // Without this, Clear would empty the very commands about to be copied.
  if (this == &other) return *this;
  Clear();
  commands = other.commands;
  // Texts the other list kept must live in this one.
  for (DrawCommand& c : commands) {
    // Until this line the copied command still points into the other list's chunks, and would
    // dangle once that list is cleared or destroyed.
    if (!c.text.empty()) c.text = Keep(c.text);
  }
  return *this;
}

DrawList::~DrawList() = default;

// Chunks are marked empty but not freed, so the next frame fills them again. Texts handed out
// earlier must not be read afterwards, as their bytes get overwritten.
void DrawList::Clear() {
  commands.clear();
  for (Chunk& chunk : chunks_) chunk.used = 0;
  current_ = 0;
}

DrawText DrawList::Keep(std::string_view text) {
  // Chunks start small and double: a list that keeps a text or two (a layer's picture) stays
  // small, a frame's list soon needs no new one.
  constexpr std::size_t kFirstChunk = 64, kMostChunk = 4096;
  if (text.empty()) return {};
  // Earlier texts never move: a full chunk is left as it is and the next one is filled.
  while (current_ < chunks_.size() && chunks_[current_].capacity - chunks_[current_].used < text.size())
    ++current_;
  if (current_ == chunks_.size()) {
    // Sizes run 64, 128, 256 and so on up to 4096; a longer text gets a chunk of its own length.
    // After a text of 60 bytes, one of 10 does not fit the 4 left and opens the chunk of 128.
    const std::size_t next =
        chunks_.empty() ? kFirstChunk : std::min(kMostChunk, 2 * chunks_.back().capacity);
    const std::size_t capacity = std::max(next, text.size());
    // Growing `chunks_` moves only the records; the bytes stay where they were allocated, so texts
    // already handed out remain valid.
    chunks_.push_back({std::make_unique<char[]>(capacity), capacity, 0});
  }
  Chunk& chunk = chunks_[current_];
  char* at = chunk.bytes.get() + chunk.used;
  std::copy(text.begin(), text.end(), at);
  chunk.used += text.size();
  // The bytes have no terminating zero, so the length must travel with the pointer.
  return DrawText(std::string_view(at, text.size()));
}

std::string DrawList::ToText() const {
  // Indexed by the numeric value of Kind, so the names must follow the order of that enum.
  static constexpr const char* kKinds[] = {"clear", "circle", "rect", "text"};
  std::string out;
  char buf[160];
  for (const DrawCommand& c : commands) {
    std::snprintf(buf, sizeof buf, "%s %.1f %.1f %.1f %.1f r%.1f rgba(%.3f,%.3f,%.3f,%.3f)",
                  kKinds[static_cast<int>(c.kind)], static_cast<double>(c.x), static_cast<double>(c.y),
                  static_cast<double>(c.w), static_cast<double>(c.h), static_cast<double>(c.radius),
                  static_cast<double>(c.color.r), static_cast<double>(c.color.g),
                  static_cast<double>(c.color.b), static_cast<double>(c.color.a));
    out += buf;
    if (c.kind == DrawCommand::Kind::Text) {
      std::snprintf(buf, sizeof buf, " size %.1f \"", static_cast<double>(c.fontSize));
      out += buf;
      // A line break inside a text is written as a backslash and an n, which keeps one command to
      // a line.
      for (char ch : c.text) out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
      out += '"';
    }
    out += '\n';
  }
  return out;
}

}  // namespace vintrel
