/*
 * Checks which window pixels get repainted when one draw list follows another. The tests feed
 * successive lists to a PaintDiff, which remembers the last frame, so the order of Update calls
 * matters: the first sets the baseline and the next is judged against it. Expected areas come from
 * BoundsOf, and the two helpers compare them with the returned rectangles.
 */
#include <gtest/gtest.h>

#include "DrawCommands.h"
#include "platform/web/drawing/PaintDiff.h"

namespace vintrel::testing {
namespace {

constexpr int kW = 1000, kH = 2000;

// A single rectangle has to contain all of r; several that cover it only jointly don't count, so
// the check is stricter than a test of the union.
bool Covers(const std::vector<PixelRect>& rects, const PixelRect& r) {
  for (const PixelRect& c : rects) {
    if (c.x0 <= r.x0 && c.y0 <= r.y0 && c.x1 >= r.x1 && c.y1 >= r.y1) return true;
  }
  return false;
}

bool Touches(const std::vector<PixelRect>& rects, const PixelRect& r) {
  for (const PixelRect& c : rects) {
    if (c.Overlaps(r)) return true;
  }
  return false;
}

TEST(PaintDiff, TheFirstFrameAndANewSizeArePaintedWhole) {
  PaintDiff diff;
  const DrawList list = List({Clear(), Circle(2, 100, 100)});
  EXPECT_TRUE(diff.Update(list, kW, kH).size() == 1 && diff.whole());
  EXPECT_TRUE(diff.Update(list, kW, kH).empty()) << "the same frame paints nothing";
  EXPECT_TRUE(diff.Update(list, kW, kH + 1).size() == 1 && diff.whole());
  // List and size match the previous call, so only the dropped memory can cause the full repaint
  // that follows.
  diff.Forget();
  EXPECT_TRUE(diff.Update(list, kW, kH + 1).size() == 1 && diff.whole());
}

// Each case: the frame before, the frame after, what must be repainted and what must not.
TEST(PaintDiff, RepaintsWhatChangedAndLeavesTheRest) {
  // Far from the other shapes, so that a repaint reaching it means the diff took in too much.
  const DrawCommand still = Circle(4, 800, 1800);
  const DrawCommand a = Circle(2, 100, 100), moved = Circle(2, 130, 100), b = Circle(3, 500, 900);
  const DrawCommand score = Label(5, 500, 300, "Score 1"), score2 = Label(5, 500, 300, "Score 2");
  struct Case {
    const char* what;
    std::vector<DrawCommand> before, after, changed;
  };
  const Case cases[] = {
      {"a circle moves", {Clear(), a, b, still}, {Clear(), moved, b, still}, {a, moved}},
      {"a circle goes, the rest shift along", {Clear(), a, b, still}, {Clear(), b, still}, {a}},
      {"a circle comes, the rest shift along", {Clear(), b, still}, {Clear(), a, b, still}, {a}},
      {"a text changes", {Clear(), b, score, still}, {Clear(), b, score2, still}, {score, score2}},
      {"two swap their order", {Clear(), a, b, still}, {Clear(), b, a, still}, {a}},
  };
  for (const Case& c : cases) {
    PaintDiff diff;
    // The result is ignored: a new PaintDiff paints its first frame whole, and this call only sets
    // the baseline.
    diff.Update(List(c.before), kW, kH);
    const std::vector<PixelRect> rects = diff.Update(List(c.after), kW, kH);
    EXPECT_FALSE(diff.whole()) << c.what;
    // A move lists both places, since the old one must be erased and the new one drawn.
    for (const DrawCommand& changed : c.changed)
      EXPECT_TRUE(Covers(rects, BoundsOf(changed, kW, kH))) << c.what;
    EXPECT_FALSE(Touches(rects, BoundsOf(still, kW, kH))) << c.what << ": the still circle is left alone";
  }
}

TEST(PaintDiff, ABoundIncludesTheEdgesAndAShrunkTextsBox) {
  const PixelRect circle = BoundsOf(Circle(2, 100, 200, 50), kW, kH);
  // Half of 50 on either side of x = 100 gives 75 and 125; the limits ask for one pixel more.
  EXPECT_LE(circle.x0, 74);
  EXPECT_GE(circle.x1, 126);
  EXPECT_LE(circle.y0, 174);
  EXPECT_GE(circle.y1, 226);
  // A text with no box: as wide as its longest line could be, whatever its align.
  DrawCommand number = Label(2, 500, 500, "12\n3");
  number.w = 0, number.h = 0;
  const PixelRect text = BoundsOf(number, kW, kH);
  EXPECT_LE(text.x0, 500 - 40);
  EXPECT_GE(text.x1, 500 + 40);
  EXPECT_LE(text.y0, 500 - 40);
  EXPECT_GE(text.y1, 500 + 40);
  const PixelRect clear = BoundsOf(Clear(), kW, kH);
  EXPECT_TRUE(clear.x0 == 0 && clear.y0 == 0 && clear.x1 == kW && clear.y1 == kH);
}

TEST(PaintDiff, MostOfTheWindowChangingIsPaintedWhole) {
  PaintDiff diff;
  diff.Update(List({Clear(), Circle(2, 500, 1000, 1500)}), kW, kH);
  // A shift of only 10, but the circle's old and new bounds fill most of the 1000 x 2000 window.
  diff.Update(List({Clear(), Circle(2, 510, 1000, 1500)}), kW, kH);
  EXPECT_TRUE(diff.whole());
}

TEST(PaintDiff, InvisibleCommandsChangeNothing) {
  PaintDiff diff;
  diff.Update(List({Clear(), Circle(2, 100, 100)}), kW, kH);
  DrawCommand faded = Circle(3, 600, 600);
  faded.color.a = 0;
  // The list has one command more than before, yet zero alpha leaves nothing to repaint.
  EXPECT_TRUE(diff.Update(List({Clear(), Circle(2, 100, 100), faded}), kW, kH).empty());
}

}  // namespace
}  // namespace vintrel::testing
