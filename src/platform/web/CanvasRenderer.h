#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"
#include "platform/web/drawing/Declared.h"
#include "platform/web/drawing/Layers.h"
#include "platform/web/drawing/PaintDiff.h"
#include "platform/web/drawing/Tracks.h"

namespace vintrel {

struct DrawList;

// Draws a draw list on an HTML canvas with the 2D context. The canvas keeps as many pixels as the
// screen has under it (CSS size x devicePixelRatio), so circles and texts stay sharp; draw lists
// are built for that pixel size. Texts use the page's "Vintrel Sans" face (DejaVu Sans Bold).
// Only what changed since the last frame is painted again (PaintDiff): the same frame paints
// nothing. What moves, grows, shrinks or fades floats above the canvas as a layer (LayerPlan),
// drawn once and then only placed by the browser's compositor, and stays up for the next move;
// what the game declares of its motion the compositor plays on its own (LayerTracks), while the
// game's frames check it.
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
  // What the scene keeps clear, in canvas pixels: the page's safe-area insets (a notch, a home
  // indicator), and never less than a margin from any edge.
  SafeInsets safe() const { return safe_; }

  // `declared`: what the game declares of the motion in it; `rest`: the loop rests after this
  // frame; `due`: the logic frames it follows. True when anything was drawn (not only placed).
  bool Draw(const DrawList& list, const Declarations& declared, bool rest, int due);
  // The last Draw drew and placed nothing: whatever moves, moves on a compositor animation (some
  // maybe started in it), and the next frame need not come from the page's animation frames.
  bool untouched() const { return untouched_; }
  // Some layer moves on a compositor animation: its logic frames must go on, to check it.
  bool tracking() const { return tracks_.running(); }
  // Every layer stands where the last frame put it, with no animation running.
  void StopTracks();
  // The list painted whole on the canvas, no layers (tests compare the two drawings).
  void DrawWhole(const DrawList& list);
  // Something floats above the canvas.
  bool layered() const { return !plan_.layers().empty(); }
  // Frames that painted something.
  int painted() const { return painted_; }

 private:
  std::string selector_;
  int width_ = 0;
  int height_ = 0;
  double cssWidth_ = 0;
  double cssHeight_ = 0;
  SafeInsets safe_{};
  void Paint(const DrawCommand& c) const;
  // Writes the layer's placement this frame, ending its track if it had one.
  void Place(const Layer& l) const;
  void PaintTiles(const std::vector<PixelRect>& rects);

  PaintDiff diff_;
  LayerPlan plan_;
  LayerTracks tracks_;
  Declarations none_;
  bool untouched_ = false;
  std::vector<float> clip_;  // x, y, w, h of each changed rectangle
  int painted_ = 0;
  int tiles_ = 0;
  Color background_{-1, -1, -1, -1};  // the page's colour as last told, none yet
};

}  // namespace vintrel
