#include "platform/web/CanvasRenderer.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Numbers.h"
#include "platform/render/DrawList.h"
#include "platform/web/WebJs.h"
#include "platform/web/drawing/PaintDiff.h"

namespace vintrel {

namespace {

// Tiles of at most 184,000 pixels (736 KB): the browser hands a picture this small to the page
// without the slow copy it makes of big ones. As few as that allows: each is a layer that the
// browser updates at every frame. At most 390 pixels wide, the width of a phone at 1x.
constexpr int kTilePixels = 184000;
constexpr int kTileMostWidth = 390;
// CSS pixels kept clear at every edge, inset or not: a finger at the rim, a rounded corner.
constexpr double kEdgeMargin = 8;

}  // namespace

CanvasRenderer::CanvasRenderer(std::string selector) : selector_(std::move(selector)) {}

bool CanvasRenderer::Fit() {
  double cssW = 0, cssH = 0;
  vw_element_css_size(selector_.c_str(), &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = std::max(1, SaturatingCast<int>(std::round(cssW * ratio)));
  const int h = std::max(1, SaturatingCast<int>(std::round(cssH * ratio)));
  cssWidth_ = cssW;
  cssHeight_ = cssH;
  double inset[4] = {0, 0, 0, 0};  // left, top, right, bottom
  vw_safe_insets(&inset[0], &inset[1], &inset[2], &inset[3]);
  const double sx = cssW > 0 ? w / cssW : ratio, sy = cssH > 0 ? h / cssH : ratio;
  auto kept = [](double css, double scale) { return static_cast<float>(std::max(css, kEdgeMargin) * scale); };
  const SafeInsets safe{kept(inset[0], sx), kept(inset[1], sy), kept(inset[2], sx), kept(inset[3], sy)};
  const bool insetsChanged = !(safe == safe_);
  safe_ = safe;
  if (w == width_ && h == height_) return insetsChanged;
  width_ = w;
  height_ = h;
  vw_canvas_set_size(selector_.c_str(), w, h);
  return true;
}

// CSS y runs down from the top, the result runs up from the bottom: with 1600 pixels over 800 CSS
// units, cssY 100 becomes 1600 - 200 = 1400.
Vec2 CanvasRenderer::ToTouchPixels(double cssX, double cssY) const {
  const double sx = cssWidth_ > 0 ? width_ / cssWidth_ : 1;
  const double sy = cssHeight_ > 0 ? height_ / cssHeight_ : 1;
  return {static_cast<float>(cssX * sx), static_cast<float>(height_ - cssY * sy)};
}

bool CanvasRenderer::Draw(const DrawList& list, const Declarations& declared, bool rest, int due) {
  // The page may ask for whole frames (?paint=whole), to compare them with these.
  if (vw_canvas_begin(selector_.c_str()) != 0) {
    diff_.Forget();
    plan_.Forget();
    tracks_.Clear();
    rest = true;
  }
  // The browser's bar and the page around the canvas take the theme's background.
  if (!list.commands.empty() && list.commands.front().kind == DrawCommand::Kind::Clear &&
      list.commands.front().color != background_) {
    background_ = list.commands.front().color;
    vw_page_color(background_.r, background_.g, background_.b);
  }
  plan_.Update(list, declared.all(), width_, height_, rest);
  for (const std::uint64_t key : plan_.dropped()) vw_layer_drop(static_cast<double>(key));
  const std::vector<PixelRect>& rects = diff_.Update(plan_.base(), width_, height_);
  const double css = cssPerPixel();
  bool redrawn = false;
  bool placed = false;
  tracks_.Advance(due);
  for (const Layer& l : plan_.layers()) {
    redrawn = redrawn || l.redraw;
    if (l.redraw) {
      vw_layer_begin(static_cast<double>(l.key), l.pictureWidth, l.pictureHeight,
                     static_cast<float>(l.box.x0), static_cast<float>(l.box.y0), l.resolution);
      for (const DrawCommand& part : l.picture) Paint(part);
      vw_layer_end();
    }
    // Most layers stand still most frames, or go on along their tracks: only a new place costs a
    // call.
    switch (tracks_.Follow(l, declared.For(l.command.id), rest)) {
      case LayerTracks::Step::Keep:
        break;
      case LayerTracks::Step::Place:
        Place(l);
        placed = true;
        break;
      // What goes on along a track, new or restacked, needs no frames of the page's own.
      case LayerTracks::Step::Start:
        vw_layer_track(static_cast<double>(l.key), l.z, &tracks_.track().keys[0][0], tracks_.track().frames,
                       css, tracks_.track().eased, tracks_.track().y1, tracks_.track().y2);
        break;
      case LayerTracks::Step::Restack:
        vw_layer_stack(static_cast<double>(l.key), l.z);
        break;
    }
  }
  tracks_.EndFrame();
  if (!rects.empty()) PaintTiles(rects);
  const bool drawn = !rects.empty() || redrawn;
  untouched_ = !drawn && !placed && plan_.dropped().empty();
  if (drawn) ++painted_;
  return drawn;
}

// Layer positions are in canvas pixels and the page wants CSS units, so position and scale are
// both multiplied by `css`.
void CanvasRenderer::Place(const Layer& l) const {
  const double css = cssPerPixel();
  vw_layer_place(static_cast<double>(l.key), l.z, l.x * css, l.y * css, static_cast<float>(l.scale * css),
                 l.opacity);
}

void CanvasRenderer::StopTracks() {
  if (!tracks_.animating()) return;
  for (const Layer& l : plan_.layers()) Place(l);
  tracks_.Clear();
}

void CanvasRenderer::PaintTiles(const std::vector<PixelRect>& rects) {
  // Both divisions round up. A canvas 800 wide and 600 high gets 3 columns of 267 pixels, tiles
  // 184000 / 267 = 689 high and so 1 row; the last column is cut at 800 and is 266 wide.
  const int columns = (width_ + kTileMostWidth - 1) / kTileMostWidth;
  const int tileWidth = (width_ + columns - 1) / columns;
  const int tileHeight = std::max(1, kTilePixels / tileWidth);
  const int rows = (height_ + tileHeight - 1) / tileHeight;
  if (columns * rows != tiles_) {
    tiles_ = columns * rows;
    vw_tiles_keep(tiles_);
  }
  const double css = cssPerPixel();
  const std::vector<DrawCommand>& base = plan_.base().commands;
  const std::vector<PixelRect>& bounds = plan_.baseBounds();
  std::vector<PixelRect> inside;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const PixelRect tile{column * tileWidth, row * tileHeight, std::min(width_, (column + 1) * tileWidth),
                           std::min(height_, (row + 1) * tileHeight)};
      inside.clear();
      for (const PixelRect& r : rects) {
        // The part of the changed rectangle inside this tile; it comes out empty when they do not
        // meet.
        const PixelRect part{std::max(r.x0, tile.x0), std::max(r.y0, tile.y0), std::min(r.x1, tile.x1),
                             std::min(r.y1, tile.y1)};
        if (!part.empty()) inside.push_back(part);
      }
      if (inside.empty()) continue;
      // Four floats per rectangle: x, y, width, height. The page is given the number of
      // rectangles, not of floats.
      clip_.clear();
      for (const PixelRect& r : inside) {
        clip_.insert(clip_.end(), {static_cast<float>(r.x0), static_cast<float>(r.y0),
                                   static_cast<float>(r.x1 - r.x0), static_cast<float>(r.y1 - r.y0)});
      }
      vw_tile_begin(row * columns + column, tile.x0, tile.y0, tile.x1 - tile.x0, tile.y1 - tile.y0, css);
      vw_canvas_clip(clip_.data(), static_cast<int>(inside.size()));
      // `base` and `bounds` run in parallel by index. Commands keep the list's order so that later
      // ones still cover earlier ones, and those that touch no changed part are skipped.
      for (std::size_t i = 0; i < base.size(); ++i) {
        const PixelRect& b = bounds[i];
        if (std::any_of(inside.begin(), inside.end(), [&b](const PixelRect& r) { return r.Overlaps(b); })) {
          Paint(base[i]);
        }
      }
      vw_canvas_unclip();
      vw_tile_end();
    }
  }
}

void CanvasRenderer::DrawWhole(const DrawList& list) {
  diff_.Forget();
  plan_.Forget();
  Draw(list, none_, true, 0);
}

void CanvasRenderer::Paint(const DrawCommand& c) const {
  if (c.color.a <= 0) return;
  vw_canvas_fill(c.color.r, c.color.g, c.color.b, c.color.a);
  switch (c.kind) {
    case DrawCommand::Kind::Clear:
      vw_canvas_rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
      break;
    case DrawCommand::Kind::Circle:
      vw_canvas_circle(c.x, c.y, c.w / 2);
      break;
    case DrawCommand::Kind::RoundRect: {
      // The radius is held to half the shorter side: a 40 by 20 box with radius 15 gets 10.
      const float r = std::clamp(c.radius, 0.0f, std::min(c.w, c.h) / 2);
      // Commands give the centre, the page call takes a corner: centre x 100 with width 40 starts
      // at 80.
      vw_canvas_round_rect(c.x - c.w / 2, c.y - c.h / 2, c.w, c.h, r);
      break;
    }
    case DrawCommand::Kind::Text:
      if (c.text.empty() || c.fontSize <= 0) break;
      // The text goes over as a pointer and a length in bytes, not characters.
      vw_canvas_text(c.text.data(), static_cast<int>(c.text.size()), c.x, c.y, c.w, c.h, c.fontSize,
                     static_cast<int>(c.align));
      break;
  }
}

}  // namespace vintrel
