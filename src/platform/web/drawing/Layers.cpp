#include "platform/web/drawing/Layers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vintrel {

namespace {

// A command covering more than this part of the window is a backdrop, not a moving piece.
constexpr long long kMostAreaShare = 16;
// A picture drawn for something that grows holds up to twice its pixels, so growing never blurs
// it; but no more than this many (the browser hands small pictures over far faster than big ones).
constexpr float kGrowingResolution = 2;
constexpr float kMostGrowingPixels = 256 * 512;
// Shrunk past a quarter of its picture, a layer is drawn anew rather than thinned out.
constexpr float kLeastScale = 0.25f;
// Room left between the stacking numbers of layers that come one above another.
constexpr int kStackGap = 64;
constexpr int kMostStack = 1 << 30;
// How far an object's commands may stray from moving and fading as one, in window pixels and in
// opacity, and still be one picture: far under what the eye can tell.
constexpr float kPartSlack = 0.01f;
constexpr float kFadeSlack = 1e-3f;

// The length every other size of the command scales with.
float SizeOf(const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Kind::Circle:
    case DrawCommand::Kind::RoundRect:
      return c.w;
    case DrawCommand::Kind::Text:
      return c.fontSize;
    case DrawCommand::Kind::Clear:
      break;
  }
  return 0;
}

float ResolutionFor(const PixelRect& box) {
  const float area = static_cast<float>(box.area());
  if (area * kGrowingResolution * kGrowingResolution <= kMostGrowingPixels) return kGrowingResolution;
  return std::max(1.0f, std::sqrt(kMostGrowingPixels / area));
}

bool Near(float a, float b) {
  return std::abs(a - b) <= 1e-3f + 1e-4f * std::max(std::abs(a), std::abs(b));
}

PixelRect Join(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Whether `c` is the picture `p` scaled by `scale`, moved and faded.
bool Alike(const DrawCommand& p, const DrawCommand& c, float scale) {
  if (p.kind != c.kind || p.align != c.align || p.glyph != c.glyph || p.text != c.text) return false;
  if (p.color.r != c.color.r || p.color.g != c.color.g || p.color.b != c.color.b) return false;
  if (p.color.a <= 0 || c.color.a > p.color.a) return false;
  return Near(c.w, scale * p.w) && Near(c.h, scale * p.h) && Near(c.radius, scale * p.radius) &&
         Near(c.fontSize, scale * p.fontSize);
}

}  // namespace

void LayerPlan::Copy(const DrawList& list, const Unit& g, DrawList& out) const {
  out.Clear();
  for (std::size_t i = g.first; i < list.commands.size(); i = nextPart_[i]) {
    out.commands.push_back(list.commands[i]);
    out.commands.back().text = out.Keep(list.commands[i].text);
  }
}

bool LayerPlan::LooksLike(const DrawList& p, const DrawList& list, const Unit& g, float& scale) const {
  if (p.commands.size() != static_cast<std::size_t>(g.count)) return false;
  const DrawCommand& lead = list.commands[g.first];
  const DrawCommand& was = p.commands[0];
  const float from = SizeOf(was), to = SizeOf(lead);
  if (from <= 0 || to <= 0 || was.color.a <= 0) return false;
  scale = to / from;
  const float offX = lead.x - scale * was.x, offY = lead.y - scale * was.y;
  const float fade = lead.color.a / was.color.a;
  std::size_t at = 0;
  for (std::size_t i = g.first; i < list.commands.size(); i = nextPart_[i]) {
    const DrawCommand& c = list.commands[i];
    const DrawCommand& q = p.commands[at++];
    if (!Alike(q, c, scale)) return false;
    if (std::abs(c.x - scale * q.x - offX) > kPartSlack || std::abs(c.y - scale * q.y - offY) > kPartSlack ||
        std::abs(c.color.a / q.color.a - fade) > kFadeSlack) {
      return false;
    }
  }
  return true;
}

// Last frame's objects are kept in its order, and this frame's come in nearly the same: the
// search starts where the last one ended.
LayerPlan::Remembered* LayerPlan::Find(std::uint64_t key) {
  if (key == 0 || remembered_.empty()) return nullptr;
  for (std::size_t step = 0; step < remembered_.size(); ++step) {
    const std::size_t at = (hint_ + step) % remembered_.size();
    if (remembered_[at].key == key) {
      hint_ = at + 1;
      return &remembered_[at];
    }
  }
  return nullptr;
}

void LayerPlan::Forget() {
  width_ = 0;
}

void LayerPlan::ChooseFloating(const DrawList& list) {
  const std::size_t n = list.commands.size();
  std::vector<PixelRect> above;  // what the canvas paints over the object being placed
  for (std::size_t i = n; i-- > 0;) {
    const int at = unitOf_[i];
    if (at >= 0 && units_[static_cast<std::size_t>(at)].last == i) {
      Unit& g = units_[static_cast<std::size_t>(at)];
      const PixelRect& b = g.bounds;
      g.floats = g.candidate &&
                 std::none_of(above.begin(), above.end(), [&b](const PixelRect& r) { return r.Overlaps(b); });
      // Another's command drawn between its own would come out above or below the picture.
      g.crossed = false;
      for (std::size_t k = g.first + 1; k < g.last && g.candidate && !g.crossed; ++k) {
        g.crossed = unitOf_[k] != at && Drawn(list.commands[k]) && bounds_[k].Overlaps(b);
      }
      g.floats = g.floats && !g.crossed;
    }
    if (at >= 0 && units_[static_cast<std::size_t>(at)].floats) continue;
    if (Drawn(list.commands[i])) above.push_back(bounds_[i]);
  }
}

void LayerPlan::Restack(const std::vector<std::uint8_t>& floats, const std::vector<std::uint8_t>& was,
                        std::vector<int>& stack) {
  const std::size_t n = floats.size();
  int below = 0;
  bool full = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!floats[i]) continue;
    if (was[i] && stack[i] > below) {
      below = stack[i];
      continue;
    }
    // Between the one below and the next one above that keeps its number.
    int above = kMostStack;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (floats[j] && was[j] && stack[j] > below) {
        above = stack[j];
        break;
      }
    }
    below = above - below > 2 * kStackGap ? below + kStackGap : below + std::max(1, (above - below) / 2);
    full = full || below >= kMostStack;
    stack[i] = below;
  }
  if (!full) return;
  // No room left (after a very long game): numbered afresh.
  int z = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (floats[i]) stack[i] = z += kStackGap;
  }
}

namespace {

// An object's key (`part` 0), or that of its part-th command when it floats apart.
constexpr std::uint64_t KeyOf(std::uint64_t id, std::size_t part) {
  return part < 64 ? (id << 6) | part : 0;
}

}  // namespace

void LayerPlan::Gather(const DrawList& list, std::span<const Declared> declared) {
  const std::size_t n = list.commands.size();
  units_.clear();
  unitOf_.assign(n, -1);
  nextPart_.assign(n, n);
  bounds_.resize(n);
  // An object's commands, found from the nearest command before of the same object (they are
  // seldom far apart). What a front end adds (id 0) belongs to none.
  for (std::size_t i = 0; i < n; ++i) {
    const DrawCommand& c = list.commands[i];
    bounds_[i] = BoundsOf(c, width_, height_);
    if (c.id == 0) continue;
    std::size_t j = i;
    while (j-- > 0 && list.commands[j].id != c.id) {
    }
    if (j < i) {
      unitOf_[i] = unitOf_[j];
      nextPart_[j] = i;
    } else {
      unitOf_[i] = static_cast<int>(units_.size());
      units_.push_back(Unit{i, i, 0, KeyOf(c.id, 0), {}});
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (unitOf_[i] < 0) continue;
    Unit& g = units_[static_cast<std::size_t>(unitOf_[i])];
    g.last = i;
    ++g.count;
    if (Drawn(list.commands[i])) g.bounds = Join(g.bounds, bounds_[i]);
  }
  // An object that fades floats as its commands: from its first frame when the game declares the
  // fade, else from the frame after it is seen to fade.
  const std::size_t objects = units_.size();
  for (std::size_t at = 0; at < objects; ++at) {
    if (units_[at].count < 2) continue;
    const std::uint64_t key = units_[at].key;
    const Remembered* whole = Find(key);
    const Remembered* part = whole == nullptr ? Find(key + 1) : nullptr;
    const Declared* d = DeclaredFor(declared, key >> 6);
    if ((whole != nullptr && whole->splits) || (part != nullptr && part->splits) ||
        (d != nullptr && d->fades)) {
      const std::size_t from = units_.size();
      Split(list, at);
      units_[at].faded = true;
      for (std::size_t unit = from; unit < units_.size(); ++unit) units_[unit].faded = true;
    }
  }
}

void LayerPlan::Split(const DrawList& list, std::size_t at) {
  const std::size_t n = list.commands.size();
  const std::uint64_t id = units_[at].key >> 6;
  std::size_t part = 0;
  for (std::size_t i = units_[at].first; i < n;) {
    const std::size_t next = nextPart_[i];
    nextPart_[i] = n;
    if (part > 0) {
      unitOf_[i] = static_cast<int>(units_.size());
      units_.push_back(Unit{});
    }
    Unit& g = units_[static_cast<std::size_t>(unitOf_[i])];
    g = Unit{i, i, 1, KeyOf(id, ++part), Drawn(list.commands[i]) ? bounds_[i] : PixelRect{}};
    i = next;
  }
}

void LayerPlan::Match(const DrawList& list, Unit& g, int& arrivals) {
  g.before = Find(g.key);
  if (g.before == nullptr) {
    arrivals += g.count;
    return;
  }
  const Remembered& k = *g.before;
  bool same = k.last.commands.size() == static_cast<std::size_t>(g.count);
  std::size_t at = 0;
  for (std::size_t i = g.first; same && i < list.commands.size(); i = nextPart_[i], ++at) {
    same = k.last.commands[at] == list.commands[i];
  }
  g.change = same ? Change::Same : Change::Changed;
  g.was = k.floating;
  g.z = k.placed.z;
}

// What may float: what changed, what arrived with only a few others, what floats already.
void LayerPlan::Consider(const DrawList& list, Unit& g, int arrivals) const {
  const PixelRect& b = g.bounds;
  // A picture clipped by the window's edge would show the clipped part missing once it moves.
  const bool inside = b.x0 > 0 && b.y0 > 0 && b.x1 < width_ && b.y1 < height_;
  bool drawn = true;
  for (std::size_t i = g.first; drawn && i < list.commands.size(); i = nextPart_[i]) {
    drawn = Drawn(list.commands[i]) && SizeOf(list.commands[i]) > 0;
  }
  const long long mostArea = static_cast<long long>(width_) * height_ / kMostAreaShare;
  g.candidate = g.key != 0 && drawn && inside && b.area() <= mostArea &&
                (g.was || g.change == Change::Changed || (g.change == Change::New && arrivals <= kNewAtOnce));
}

void LayerPlan::Decide(const DrawList& list, bool fresh) {
  // Which of last frame's each one is, and how it changed; what may float.
  int arrivals = 0;
  for (Unit& g : units_) Match(list, g, arrivals);
  std::size_t floating = 0;
  for (Unit& g : units_) {
    if (!fresh) Consider(list, g, arrivals);
    floating += g.candidate ? 1 : 0;
  }
  if (floating > static_cast<std::size_t>(kMostLayers)) {
    for (Unit& g : units_) g.candidate = false;
  }
  ChooseFloating(list);
  // An object that another's command, drawn between its own, overlaps floats as its commands
  // this frame (a piece popping up beside one sliding off, every circle drawn before every
  // number): as one picture it would come out wholly above or below the other.
  const std::size_t objects = units_.size();
  bool split = false;
  for (std::size_t at = 0; at < objects; ++at) {
    if (!units_[at].crossed) continue;
    const std::size_t from = units_.size();
    Split(list, at);
    // Its commands may float as the object could: they arrive with it, not as others.
    int also = 0;
    Match(list, units_[at], also);
    Consider(list, units_[at], 0);
    for (std::size_t unit = from; unit < units_.size(); ++unit) {
      Match(list, units_[unit], also);
      Consider(list, units_[unit], 0);
    }
    split = true;
  }
  if (split) ChooseFloating(list);
}

void LayerPlan::Float(const DrawList& list, const Unit& g, int z, const Declared* declared, bool rest,
                      Remembered& k) {
  const SlideLeft slide = declared != nullptr ? declared->slide : SlideLeft{};
  const DrawCommand& c = list.commands[g.first];
  const bool was = g.was;
  Layer layer;
  layer.key = k.key;
  layer.z = z;
  layer.at = g.first;
  layer.command = c;
  float scale = 1;
  bool kept = was && LooksLike(k.picture, list, g, scale) && scale <= k.resolution * 1.001f &&
              scale >= k.resolution * kLeastScale;
  // Faded as one picture, an object's commands would not show through each other as painting
  // them, each faded over the last, shows: drawn as they are now, and apart from the next frame.
  if (kept && g.count > 1 && c.color.a < k.picture.commands[0].color.a) {
    kept = false;
    k.splits = true;
  }
  // Resting, a picture shows at its own size and opacity: drawn anew if it would be scaled or
  // faded (a circle that popped up), which few are.
  if (kept && rest) kept = scale == 1 && k.resolution == 1 && c.color.a == k.picture.commands[0].color.a;
  if (!kept) {
    // What is new may grow, unless the game declares how it moves and that is without growing
    // (the "+1" marker).
    const bool still = declared != nullptr && declared->grow <= 0;
    const bool grows = !rest && ((g.change == Change::New && !still) ||
                                 (g.change == Change::Changed && SizeOf(c) > SizeOf(k.last.commands[0])));
    Copy(list, g, k.picture);
    k.box = g.bounds;
    // A sliding piece is drawn where it lands: resting there, its picture stands on whole
    // pixels exactly where painting it puts it (drawn where it is, it would stand up to half a
    // pixel off, its edges anti-aliased otherwise).
    if (slide.frames > 0) {
      k.box = {};
      for (DrawCommand& shot : k.picture.commands) {
        shot.x += slide.dx;
        shot.y += slide.dy;
        k.box = Join(k.box, BoundsOf(shot, width_, height_));
      }
    }
    k.resolution = grows ? ResolutionFor(k.box) : 1;
    scale = 1;
    layer.redraw = true;
  }
  const DrawCommand& p = k.picture.commands[0];
  // The remembered list's commands stay where they are while the plan's own lists grow.
  layer.picture = k.picture.commands;
  layer.box = k.box;
  layer.resolution = k.resolution;
  layer.pictureWidth = static_cast<int>(std::ceil(static_cast<float>(k.box.x1 - k.box.x0) * k.resolution));
  layer.pictureHeight = static_cast<int>(std::ceil(static_cast<float>(k.box.y1 - k.box.y0) * k.resolution));
  layer.x = c.x + scale * (static_cast<float>(k.box.x0) - p.x);
  layer.y = c.y + scale * (static_cast<float>(k.box.y0) - p.y);
  // An object that did not change keeps its place, which a rest may have rounded.
  if (kept && g.change == Change::Same) {
    layer.x = k.placed.x;
    layer.y = k.placed.y;
  }
  if (rest) {
    // And on whole pixels, never resampled: a piece pictured where it landed stands exactly
    // where painting puts it; one pictured before an earlier slide, by less than half a pixel
    // off (drawing every such picture anew would cost more than sinking them did).
    layer.x = std::round(layer.x);
    layer.y = std::round(layer.y);
  }
  layer.scale = scale / k.resolution;
  layer.opacity = std::min(1.0f, c.color.a / p.color.a);
  const Placement placed{layer.z, layer.x, layer.y, layer.scale, layer.opacity};
  layer.moved = layer.redraw || !was || !(placed == k.placed);
  k.placed = placed;
  layers_.push_back(std::move(layer));
  k.floating = true;
}

void LayerPlan::Update(const DrawList& list, std::span<const Declared> declared, int width, int height,
                       bool rest) {
  base_.commands.clear();
  baseBounds_.clear();
  layers_.clear();
  dropped_.clear();
  const bool fresh = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  const std::size_t n = list.commands.size();
  Gather(list, declared);
  Decide(list, fresh);

  std::vector<std::uint8_t> floats(n, 0), wasFloating(n, 0);
  std::vector<int> stack(n, 0);  // by a unit's first command: last frame's stacking number, then this one's
  for (const Unit& g : units_) {
    floats[g.first] = g.floats;
    wasFloating[g.first] = g.was;
    stack[g.first] = g.z;
  }
  Restack(floats, wasFloating, stack);
  // The canvas paints what does not float; each unit is remembered for the next frame, as a
  // layer if it floats.
  for (std::size_t i = 0; i < n; ++i) {
    const DrawCommand& c = list.commands[i];
    const int at = unitOf_[i];
    const Unit* g = at >= 0 ? &units_[static_cast<std::size_t>(at)] : nullptr;
    if (g == nullptr || !g->floats) {
      base_.commands.push_back(c);
      baseBounds_.push_back(Drawn(c) ? bounds_[i] : PixelRect{});
    }
    if (g == nullptr || g->first != i) continue;
    next_.push_back(g->before != nullptr ? std::move(*g->before) : Remembered{});
    Remembered& k = next_.back();
    k.key = g->key;
    k.splits = g->faded;
    if (g->floats) {
      Float(list, *g, stack[i], DeclaredFor(declared, c.id), rest, k);
    } else {
      if (g->was) dropped_.push_back(k.key);
      k.floating = false;
    }
    Copy(list, *g, k.last);
  }
  remembered_.swap(next_);
  hint_ = 0;
  for (const Remembered& gone : next_) {
    if (gone.floating && Find(gone.key) == nullptr) dropped_.push_back(gone.key);
  }
  next_.clear();
}

}  // namespace vintrel
