/*
 * Runs a timed message through its life on a hand-set clock, then checks how its text is wrapped
 * and which draw commands it becomes. The drawing test calls WrapLines itself, so a change in
 * wrapping reaches both. The last test is separate and measures the coverage mask of a soft-edged
 * disc.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/sdl/DiscCoverage.h"
#include "platform/sdl/Notice.h"

namespace vintrel {
namespace {

TEST(NoticeTest, ShowsForItsTimeAndFadesAtTheEnd) {
  std::uint64_t now = 1000;
  // The board asks this callback for the time, so assigning to now moves its clock without
  // waiting.
  NoticeBoard board([&] { return now; });
  EXPECT_FALSE(board.Showing());
  board.Show("Link copied");
  EXPECT_EQ(board.text(), "Link copied");
  struct Case {
    std::uint64_t after;
    float opacity;
  };
  // Opacity holds at 1 up to 2200, then falls in a straight line to 0 at 2500. At 2350, 150 of the
  // 300 fading units remain, giving 0.5; at 2499 one remains, giving 1/300.
  for (const Case& c : {Case{0, 1}, Case{2199, 1}, Case{2200, 1}, Case{2350, 0.5f}, Case{2499, 1.0f / 300},
                        Case{2500, 0}, Case{100000, 0}}) {
    now = 1000 + c.after;
    EXPECT_NEAR(board.Opacity(), c.opacity, 1e-4) << c.after;
    EXPECT_EQ(board.Showing(), c.opacity > 0) << c.after;
  }
  // A new notice starts its own time.
  board.Show("Again");
  // The clock still stands at 101000 from the last case, long after the first notice ended.
  EXPECT_EQ(board.Opacity(), 1);
}

TEST(NoticeTest, WrapsLongLinksAtTheirSlashes) {
  struct Case {
    const char* text;
    std::size_t width;
    const char* wrapped;
  };
  // Width counts bytes: a two-byte letter fits in 3, two of them do not. A break after a slash
  // keeps the slash on the upper line, here exactly 32 bytes long, while a break at a space drops
  // the space. Words longer than the width are cut.
  const Case cases[] = {
      {"Link copied", 32, "Link copied"},
      {"Opening in your browser:\nhttps://shop.example/store/apps/details?id=com.vintrel.game", 32,
       "Opening in your browser:\nhttps://shop.example/store/apps/\ndetails?id=com.vintrel.game"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      {"  spaced   out  ", 20, "spaced   out"},
      {"a\n\nb", 5, "a\n\nb"},
      {"\u00E9\u00E9\u00E9", 3, "\u00E9\n\u00E9\n\u00E9"},  // never inside a two-byte character
  };
  for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, c.width), c.wrapped) << c.text;
}

TEST(NoticeTest, DrawsABoxWithTheTextLowInTheWindow) {
  for (const char* message :
       {"Link copied", "Opening in your browser:\nhttps://shop.example/store/apps/details?id=x"}) {
    SCOPED_TRACE(message);
    DrawList list;
    AppendNotice(message, 1, 540, 960, list);
    // Stops the test here on a wrong count, because the next lines index both commands.
    ASSERT_EQ(list.commands.size(), 2u);
    const DrawCommand& box = list.commands[0];
    const DrawCommand& text = list.commands[1];
    EXPECT_EQ(box.kind, DrawCommand::Kind::RoundRect);
    EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(text.text, WrapLines(message, 32));
    // y is the centre of the box, so it must lie below 576.
    EXPECT_GT(box.y, 960 * 0.6f) << "in the lower part";
    // The Home and reload buttons reach up to 280 reference pixels: 140 here.
    EXPECT_LT(box.y + box.h / 2, 960 - 140) << "above the bottom buttons";
    EXPECT_LE(box.w, 540);
    EXPECT_LT(text.w, box.w);
    EXPECT_LT(text.h, box.h);
    EXPECT_GT(text.color.r, 0.9f);
    EXPECT_LT(box.color.r, 0.15f);
  }
  DrawList list;
  AppendNotice("Link copied", 0, 540, 960, list);
  EXPECT_TRUE(list.commands.empty()) << "a faded notice draws nothing";
}

TEST(DiscCoverageTest, FullInsideEmptyOutsideAndTheRightArea) {
  for (int size : {1, 2, 7, 16, 64, 129}) {
    SCOPED_TRACE(size);
    const auto c = DiscCoverage(size, 6);
    ASSERT_EQ(c.size(), static_cast<std::size_t>(size * size));
    const auto at = [&](int x, int y) { return static_cast<int>(c[static_cast<std::size_t>(y * size + x)]); };
    double sum = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // A byte of 255 counts as one whole pixel, so the sum is an area in pixels.
        sum += at(x, y) / 255.0;
        // Symmetric about both axes and the diagonal.
        EXPECT_EQ(at(x, y), at(size - 1 - x, y));
        EXPECT_EQ(at(x, y), at(x, size - 1 - y));
        EXPECT_EQ(at(x, y), at(y, x));
      }
    }
    const double r = size / 2.0;
    // The fixed 0.3 matters for tiny discs: at size 1 the area is 0.785 and the other term allows
    // only 0.005.
    EXPECT_NEAR(sum, std::numbers::pi * r * r, 0.02 * r * r + 0.3);
    // In smaller discs the middle or corner pixel may itself be cut by the rim.
    if (size >= 7) {
      EXPECT_EQ(at(size / 2, size / 2), 255);
      EXPECT_EQ(at(0, 0), 0);
      // The edge is soft: pixels on the rim are covered part way.
      int partial = 0;
      for (int v : c) partial += v > 0 && v < 255 ? 1 : 0;
      EXPECT_GE(partial, 2 * size);
    }
  }
  EXPECT_TRUE(DiscCoverage(0, 6).empty());
}

}  // namespace
}  // namespace vintrel
