#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/PaintDiff.h"

namespace vintrel {

struct DrawList;

// Draws a draw list on an HTML canvas with the 2D context. The canvas keeps as many pixels as the
// screen has under it (CSS size x devicePixelRatio), so circles and texts stay sharp; draw lists
// are built for that pixel size. Texts use the page's "Vintrel Sans" face (DejaVu Sans Bold).
// Only what changed since the last frame is painted again (PaintDiff): the same frame paints
// nothing, a moving circle its old and new place.
class CanvasRenderer {
 public:
  explicit CanvasRenderer(std::string selector);

  // Matches the canvas's pixel size to its laid-out size; true when it changed.
  bool Fit();
  int width() const { return width_; }
  int height() const { return height_; }
  // From a point in CSS pixels from the canvas's top left to canvas pixels from its bottom left,
  // as a phone's touch screen reports touches.
  Vec2 ToTouchPixels(double cssX, double cssY) const;
  // CSS pixels per canvas pixel (for the page's own use of positions).
  double cssPerPixel() const { return cssWidth_ > 0 && width_ > 0 ? cssWidth_ / width_ : 1; }
  // Canvas pixels per CSS pixel, which button sizes are measured in.
  float pointScale() const { return static_cast<float>(1 / cssPerPixel()); }

  void Draw(const DrawList& list);
  // Frames that painted something.
  int painted() const { return painted_; }

 private:
  std::string selector_;
  int width_ = 0;
  int height_ = 0;
  double cssWidth_ = 0;
  double cssHeight_ = 0;
  PaintDiff diff_;
  std::vector<float> clip_;  // x, y, w, h of each changed rectangle
  int painted_ = 0;
};

}  // namespace vintrel
