#pragma once
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace vintrel {

// A rectangle of window pixels, [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

// Every pixel a command can touch on a width x height window, anti-aliased edges included.
PixelRect BoundsOf(const DrawCommand& command, int width, int height);
// Whether the command puts anything on the screen (not transparent, not an empty text).
bool Drawn(const DrawCommand& command);

// What a new frame changes against the last one painted, so that a backend repaints only the
// rectangles that changed: a pixel outside them is touched by the same commands in the same
// order in both frames. Commands are matched in order (a command left out or put in moves the
// rest along); whatever is unmatched, old or new, is a changed rectangle.
class PaintDiff {
 public:
  // The rectangles to repaint for `list` (then remembered as the last frame): none when the
  // frame is the same, the whole window when the size changed, nothing was painted yet, or most
  // of the window changed anyway.
  const std::vector<PixelRect>& Update(const DrawList& list, int width, int height);
  // True when the last Update asked for the whole window.
  bool whole() const { return whole_; }
  // The next frame is painted whole.
  void Forget() { painted_.clear(), width_ = 0; }

 private:
  // A command as painted, with its own copy of the text.
  struct Painted {
    DrawCommand::Kind kind;
    Color color;
    float x, y, w, h, radius, fontSize;
    TextAlign align;
    std::string text;
    bool operator==(const Painted&) const = default;
  };
  static Painted Of(const DrawCommand& c);
  void Add(const PixelRect& r);

  std::vector<Painted> painted_;
  std::vector<Painted> next_;
  std::vector<PixelRect> rects_;
  int width_ = 0, height_ = 0;
  bool whole_ = false;
};

}  // namespace vintrel
