#include "platform/web/drawing/PaintDiff.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace vintrel {

namespace {

// Anti-aliasing reaches about a pixel past a shape's edge.
constexpr float kEdge = 2;
// A text's glyphs stay inside these parts of its em: the line box (DejaVu Sans: 1.164 em) and a
// little more for ink past it; the widest glyph the game draws is under 1.1 em.
constexpr float kLine = 1.164f;
constexpr float kInkPastLine = 0.25f;
constexpr float kWidestGlyph = 1.1f;
// How far ahead a command is looked for among the last frame's, so a frame costs O(n) compares.
constexpr std::size_t kLookahead = 64;
// Past this part of the window, one whole repaint is cheaper than many clipped ones.
constexpr double kWholeShare = 0.6;

// Code points of the longest line.
float LongestLine(std::string_view text) {
  int longest = 0;
  int run = 0;
  for (const char ch : text) {
    if (ch == '\n') {
      run = 0;
    } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
      longest = std::max(longest, ++run);
    }
  }
  return static_cast<float>(longest);
}

int Lines(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The bounds of a command whose text is `text`.
PixelRect Bounds(const DrawCommand& c, std::string_view text, int width, int height) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  switch (c.kind) {
    case DrawCommand::Kind::Clear:
      return {0, 0, width, height};
    case DrawCommand::Kind::Circle:
    case DrawCommand::Kind::RoundRect: {
      const float hw = c.w / 2;
      const float hh = c.kind == DrawCommand::Kind::Circle ? hw : c.h / 2;
      x0 = c.x - hw, x1 = c.x + hw, y0 = c.y - hh, y1 = c.y + hh;
      break;
    }
    case DrawCommand::Kind::Text: {
      // A text in a box shrinks to fit it; one without spreads from x by its align.
      const float wide = c.w > 0 ? c.w : LongestLine(text) * kWidestGlyph * c.fontSize;
      const float left = c.align == TextAlign::Left    ? c.x - c.w / 2
                         : c.align == TextAlign::Right ? c.x + c.w / 2 - wide
                                                       : c.x - wide / 2;
      const float tall = static_cast<float>(Lines(text)) * kLine * c.fontSize;
      const float inkPast = kInkPastLine * c.fontSize;
      x0 = left - inkPast, x1 = left + wide + inkPast;
      y0 = c.y - tall / 2 - inkPast, y1 = c.y + tall / 2 + inkPast;
      break;
    }
  }
  const auto clampTo = [](float v, int most) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(most)));
  };
  return {clampTo(std::floor(x0 - kEdge), width), clampTo(std::floor(y0 - kEdge), height),
          clampTo(std::ceil(x1 + kEdge), width), clampTo(std::ceil(y1 + kEdge), height)};
}

}  // namespace

bool Drawn(const DrawCommand& c) {
  return c.color.a > 0 && (c.kind != DrawCommand::Kind::Text || (!c.text.empty() && c.fontSize > 0));
}

PixelRect BoundsOf(const DrawCommand& c, int width, int height) {
  return Bounds(c, c.text, width, height);
}

PaintDiff::Painted PaintDiff::Of(const DrawCommand& c) {
  return {c.kind, c.color, c.x, c.y, c.w, c.h, c.radius, c.fontSize, c.align, std::string(c.text)};
}

void PaintDiff::Add(const PixelRect& r) {
  if (r.empty()) return;
  // Overlapping rectangles become one: the clip stays short and no pixel is painted twice.
  PixelRect grown = r;
  for (std::size_t i = 0; i < rects_.size();) {
    if (rects_[i].Overlaps(grown)) {
      grown = {std::min(grown.x0, rects_[i].x0), std::min(grown.y0, rects_[i].y0),
               std::max(grown.x1, rects_[i].x1), std::max(grown.y1, rects_[i].y1)};
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  rects_.push_back(grown);
}

const std::vector<PixelRect>& PaintDiff::Update(const DrawList& list, int width, int height) {
  next_.clear();
  for (const DrawCommand& c : list.commands) {
    if (Drawn(c)) next_.push_back(Of(c));
  }
  rects_.clear();
  whole_ = width != width_ || height != height_ || painted_.empty();
  if (!whole_) {
    const auto bounds = [&](const Painted& p) {
      DrawCommand c;
      c.kind = p.kind;
      c.x = p.x, c.y = p.y, c.w = p.w, c.h = p.h;
      c.fontSize = p.fontSize;
      c.align = p.align;
      return Bounds(c, p.text, width, height);
    };
    std::size_t i = 0;
    for (const Painted& now : next_) {
      const std::size_t end = std::min(painted_.size(), i + kLookahead);
      std::size_t k = i;
      while (k < end && !(painted_[k] == now)) ++k;
      if (k == end) {
        Add(bounds(now));
        continue;
      }
      for (; i < k; ++i) Add(bounds(painted_[i]));
      i = k + 1;
    }
    for (; i < painted_.size(); ++i) Add(bounds(painted_[i]));
    long long area = 0;
    for (const PixelRect& r : rects_) area += r.area();
    whole_ = static_cast<double>(area) > kWholeShare * static_cast<double>(width) * height;
  }
  if (whole_) rects_.assign(1, PixelRect{0, 0, width, height});
  painted_.swap(next_);
  width_ = width;
  height_ = height;
  return rects_;
}

}  // namespace vintrel
