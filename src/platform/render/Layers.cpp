#include "platform/render/Layers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vintrel {

namespace {

// Commands of one object past this many are never layered (an object draws three at most).
constexpr int kOrdinals = 63;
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

}  // namespace

LayerPlan::Shot LayerPlan::ShotOf(const DrawCommand& c) {
  Shot s{c, std::string(c.text)};
  s.command.text = {};
  return s;
}

namespace {

bool SameAs(const DrawCommand& shot, const std::string& text, const DrawCommand& c) {
  return shot.kind == c.kind && shot.color == c.color && shot.x == c.x && shot.y == c.y && shot.w == c.w &&
         shot.h == c.h && shot.radius == c.radius && shot.fontSize == c.fontSize && shot.align == c.align &&
         shot.glyph == c.glyph && text == c.text.view();
}

// Whether `c` is the picture `p` scaled by some factor (set in `scale`), moved and faded: only
// then can the picture stand for it.
bool LooksLike(const DrawCommand& p, const std::string& text, const DrawCommand& c, float& scale) {
  if (p.kind != c.kind || p.align != c.align || p.glyph != c.glyph || text != c.text.view()) return false;
  if (p.color.r != c.color.r || p.color.g != c.color.g || p.color.b != c.color.b) return false;
  if (p.color.a <= 0 || c.color.a > p.color.a) return false;
  const float from = SizeOf(p), to = SizeOf(c);
  if (from <= 0 || to <= 0) return false;
  scale = to / from;
  return Near(c.w, scale * p.w) && Near(c.h, scale * p.h) && Near(c.radius, scale * p.radius) &&
         Near(c.fontSize, scale * p.fontSize);
}

}  // namespace

// Last frame's commands are kept in its order, and this frame's come in nearly the same: the
// search starts where the last one ended.
const LayerPlan::Kept* LayerPlan::Find(std::uint64_t key) {
  if (key == 0 || kept_.empty()) return nullptr;
  for (std::size_t step = 0; step < kept_.size(); ++step) {
    const std::size_t at = (hint_ + step) % kept_.size();
    if (kept_[at].key == key) {
      hint_ = at + 1;
      return &kept_[at];
    }
  }
  return nullptr;
}

void LayerPlan::Forget() {
  width_ = 0;
}

void LayerPlan::Place(const DrawList& list, std::vector<std::uint8_t>& floats) const {
  const std::size_t n = list.commands.size();
  floats.assign(n, 0);
  std::vector<PixelRect> above;  // what the canvas paints over the command being placed
  for (std::size_t i = n; i-- > 0;) {
    const PixelRect& b = bounds_[i];
    if (candidates_[i] &&
        std::none_of(above.begin(), above.end(), [&b](const PixelRect& r) { return r.Overlaps(b); })) {
      floats[i] = true;
    } else if (Drawn(list.commands[i])) {
      above.push_back(b);
    }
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

void LayerPlan::Update(const DrawList& list, int width, int height, bool rest) {
  base_.commands.clear();
  baseBounds_.clear();
  layers_.clear();
  dropped_.clear();
  const bool fresh = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  const std::size_t n = list.commands.size();
  keys_.assign(n, 0);
  changes_.assign(n, Change::New);
  candidates_.assign(n, 0);
  bounds_.resize(n);
  // A command's ordinal among those of its object, in list order: one more than the nearest
  // command before it of the same object (they are seldom far apart).
  ordinals_.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i; j-- > 0;) {
      if (list.commands[j].id == list.commands[i].id) {
        ordinals_[i] = ordinals_[j] + 1;
        break;
      }
    }
    if (ordinals_[i] < kOrdinals) {
      keys_[i] = ((list.commands[i].id << 6) | static_cast<std::uint64_t>(ordinals_[i])) + 1;
    }
  }

  // Which of last frame's commands each one is, and how it changed.
  int arrivals = 0;
  std::vector<std::uint8_t> wasFloating(n, 0);
  std::vector<int> stack(n, 0);  // last frame's stacking number, then this one's
  for (std::size_t i = 0; i < n; ++i) {
    const DrawCommand& c = list.commands[i];
    bounds_[i] = BoundsOf(c, width, height);
    const Kept* found = Find(keys_[i]);
    if (found == nullptr) {
      ++arrivals;
      continue;
    }
    const Kept& k = *found;
    changes_[i] = SameAs(k.last.command, k.last.text, c) ? Change::Same : Change::Changed;
    wasFloating[i] = k.floating;
    stack[i] = k.placed.z;
  }

  // What may float: what changed, what arrived with only a few others, what floats already.
  const long long mostArea = static_cast<long long>(width) * height / kMostAreaShare;
  int floating = 0;
  for (std::size_t i = 0; i < n && !fresh; ++i) {
    const DrawCommand& c = list.commands[i];
    const PixelRect& b = bounds_[i];
    // A picture clipped by the window's edge would show the clipped part missing once it moves.
    const bool inside = b.x0 > 0 && b.y0 > 0 && b.x1 < width && b.y1 < height;
    if (keys_[i] == 0 || !inside || b.area() > mostArea || SizeOf(c) <= 0 || !Drawn(c)) continue;
    candidates_[i] = wasFloating[i] || changes_[i] == Change::Changed ||
                     (changes_[i] == Change::New && arrivals <= kNewAtOnce);
    if (candidates_[i]) ++floating;
  }
  if (floating > kMostLayers) candidates_.assign(n, 0);

  std::vector<std::uint8_t> floats;
  Place(list, floats);
  Restack(floats, wasFloating, stack);
  for (std::size_t i = 0; i < n; ++i) {
    const DrawCommand& c = list.commands[i];
    if (keys_[i] == 0) {
      base_.commands.push_back(c);
      baseBounds_.push_back(Drawn(c) ? bounds_[i] : PixelRect{});
      continue;
    }
    const Kept* before = Find(keys_[i]);
    next_.push_back(before != nullptr ? *before : Kept{});
    Kept& k = next_.back();
    k.key = keys_[i];
    if (!floats[i]) {
      base_.commands.push_back(c);
      baseBounds_.push_back(Drawn(c) ? bounds_[i] : PixelRect{});
      if (wasFloating[i]) dropped_.push_back(keys_[i]);
      k.floating = false;
    } else {
      Layer layer;
      layer.key = keys_[i];
      layer.z = stack[i];
      layer.at = i;
      layer.command = c;
      float scale = 1;
      bool kept = wasFloating[i] && LooksLike(k.picture.command, k.picture.text, c, scale) &&
                  scale <= k.resolution * 1.001f && scale >= k.resolution * kLeastScale;
      // Resting, a picture shows at its own size and opacity: drawn anew if it would be scaled
      // or faded (a circle that popped up, its number), which few are.
      if (kept && rest) kept = scale == 1 && k.resolution == 1 && c.color.a == k.picture.command.color.a;
      if (!kept) {
        const bool grows = !rest && (changes_[i] == Change::New ||
                                     (changes_[i] == Change::Changed && SizeOf(c) > SizeOf(k.last.command)));
        k.picture = ShotOf(c);
        k.box = bounds_[i];
        k.resolution = grows ? ResolutionFor(k.box) : 1;
        scale = 1;
        layer.redraw = true;
      }
      const DrawCommand& p = k.picture.command;
      layer.box = k.box;
      layer.resolution = k.resolution;
      layer.pictureWidth =
          static_cast<int>(std::ceil(static_cast<float>(k.box.x1 - k.box.x0) * k.resolution));
      layer.pictureHeight =
          static_cast<int>(std::ceil(static_cast<float>(k.box.y1 - k.box.y0) * k.resolution));
      layer.x = c.x + scale * (static_cast<float>(k.box.x0) - p.x);
      layer.y = c.y + scale * (static_cast<float>(k.box.y0) - p.y);
      // A command that did not change keeps its place, which a rest may have rounded.
      if (kept && changes_[i] == Change::Same) {
        layer.x = k.placed.x;
        layer.y = k.placed.y;
      }
      if (rest) {
        // And on whole pixels, never resampled: a piece that slid by a fraction of a pixel
        // stands less than half a pixel from where painting it puts it. Drawing the pictures of
        // every piece that slid anew would cost more than sinking them into the canvas did.
        layer.x = std::round(layer.x);
        layer.y = std::round(layer.y);
      }
      layer.scale = scale / k.resolution;
      layer.opacity = std::min(1.0f, c.color.a / p.color.a);
      const Placement placed{layer.z, layer.x, layer.y, layer.scale, layer.opacity};
      layer.moved = layer.redraw || !wasFloating[i] || !(placed == k.placed);
      k.placed = placed;
      layers_.push_back(std::move(layer));
      k.floating = true;
    }
    k.last = ShotOf(c);
  }
  kept_.swap(next_);
  hint_ = 0;
  for (const Kept& gone : next_) {
    if (gone.floating && Find(gone.key) == nullptr) dropped_.push_back(gone.key);
  }
  next_.clear();
}

}  // namespace vintrel
