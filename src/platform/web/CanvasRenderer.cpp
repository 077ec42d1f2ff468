#include "platform/web/CanvasRenderer.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Numbers.h"
#include "platform/render/DrawList.h"
#include "platform/render/PaintDiff.h"
#include "platform/web/WebJs.h"

namespace vintrel {

CanvasRenderer::CanvasRenderer(std::string selector) : selector_(std::move(selector)) {}

bool CanvasRenderer::Fit() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(selector_.c_str(), &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = std::max(1, SaturatingCast<int>(std::round(cssW * ratio)));
  const int h = std::max(1, SaturatingCast<int>(std::round(cssH * ratio)));
  cssWidth_ = cssW;
  cssHeight_ = cssH;
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  emscripten_set_canvas_element_size(selector_.c_str(), w, h);
  return true;
}

Vec2 CanvasRenderer::ToTouchPixels(double cssX, double cssY) const {
  const double sx = cssWidth_ > 0 ? width_ / cssWidth_ : 1;
  const double sy = cssHeight_ > 0 ? height_ / cssHeight_ : 1;
  return {static_cast<float>(cssX * sx), static_cast<float>(height_ - cssY * sy)};
}

void CanvasRenderer::Draw(const DrawList& list) {
  // The page may ask for whole frames (?paint=whole), to compare them with these.
  if (vw_canvas_begin(selector_.c_str()) != 0) diff_.Forget();
  const std::vector<PixelRect>& rects = diff_.Update(list, width_, height_);
  if (rects.empty()) return;  // the same frame again
  const bool clipped = !diff_.whole();
  if (clipped) {
    clip_.clear();
    for (const PixelRect& r : rects) {
      clip_.insert(clip_.end(), {static_cast<float>(r.x0), static_cast<float>(r.y0),
                                 static_cast<float>(r.x1 - r.x0), static_cast<float>(r.y1 - r.y0)});
    }
    vw_canvas_clip(clip_.data(), static_cast<int>(rects.size()));
  }
  ++painted_;
  for (const DrawCommand& c : list.commands) {
    if (c.color.a <= 0) continue;
    if (clipped) {
      const PixelRect b = BoundsOf(c, width_, height_);
      if (std::none_of(rects.begin(), rects.end(), [&b](const PixelRect& r) { return r.Overlaps(b); }))
        continue;
    }
    vw_canvas_fill(c.color.r, c.color.g, c.color.b, c.color.a);
    switch (c.kind) {
      case DrawCommand::Kind::Clear:
        vw_canvas_rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
        break;
      case DrawCommand::Kind::Circle:
        vw_canvas_circle(c.x, c.y, c.w / 2);
        break;
      case DrawCommand::Kind::RoundRect: {
        const float r = std::clamp(c.radius, 0.0f, std::min(c.w, c.h) / 2);
        vw_canvas_round_rect(c.x - c.w / 2, c.y - c.h / 2, c.w, c.h, r);
        break;
      }
      case DrawCommand::Kind::Text:
        if (c.text.empty() || c.fontSize <= 0) break;
        vw_canvas_text(c.text.data(), static_cast<int>(c.text.size()), c.x, c.y, c.w, c.h, c.fontSize,
                       static_cast<int>(c.align));
        break;
    }
  }
  if (clipped) vw_canvas_unclip();
}

}  // namespace vintrel
