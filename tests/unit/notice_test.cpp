// The notice every front end shows: its life in logic frames, its text, its box, and that it
// leaves the screen whole once it has faded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/loop/FrameDriver.h"
#include "platform/loop/Notice.h"
#include "platform/render/Components.h"

namespace vintrel::testing {
namespace {

TEST(Notice, ShowsForItsFramesAndFadesAtTheEnd) {
  Notice notice;
  EXPECT_FALSE(notice.showing());
  std::vector<std::string> told;
  notice.SetShown([&told](const std::string& text) { told.push_back(text); });
  notice.Show("Link copied");
  EXPECT_EQ(notice.text(), "Link copied");
  EXPECT_EQ(told, std::vector<std::string>{"Link copied"});
  struct Case {
    FrameNo after;  // logic frames
    float opacity;
  };
  FrameNo frames = 0;
  // The life is 150 frames and the last 18 fade: at 132 there are 18 left and the opacity is
  // 18/18, at 141 it is 9/18, at 149 it is 1/18 and at 150 the notice is gone.
  for (const Case& c : {Case{0, 1}, Case{131, 1}, Case{132, 1}, Case{141, 0.5f}, Case{149, 1.0f / 18},
                        Case{150, 0}, Case{1000, 0}}) {
    // frames runs on from case to case, so the cases must stand in rising order.
    for (; frames < c.after; ++frames) notice.LogicFrame();
    EXPECT_NEAR(notice.Opacity(), c.opacity, 1e-4) << c.after;
    EXPECT_EQ(notice.showing(), c.opacity > 0) << c.after;
  }
  // A new notice starts its own time.
  notice.Show("Again");
  EXPECT_EQ(notice.Opacity(), 1);
  EXPECT_EQ(told.back(), "Again");
}

TEST(Notice, WrapsLongLinksAtTheirSlashes) {
  struct Case {
    const char* text;
    std::size_t width;
    const char* wrapped;
  };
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

TEST(Notice, DrawsABoxWithTheTextLowInTheWindow) {
  for (const char* message :
       {"Link copied", "Opening in your browser:\nhttps://shop.example/store/apps/details?id=x"}) {
    SCOPED_TRACE(message);
    DrawList list;
    AppendNotice(message, 1, 540, 960, list);
    ASSERT_EQ(list.commands.size(), 2u);
    const DrawCommand& box = list.commands[0];
    const DrawCommand& text = list.commands[1];
    EXPECT_EQ(box.kind, DrawCommand::Kind::RoundRect);
    EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(text.text, WrapLines(message, 32));
    EXPECT_EQ(box.id, 0u) << "no object of the scene";
    EXPECT_EQ(text.id, 0u);
    // y is the centre of the box, so its bottom edge is y + h / 2.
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

struct NoticeOnScreen : EngineFixture {
  ScriptedInput input;
  FrameDriver driver{engine, input};
  Notice notice;

  void SetUp() override {
    Load([](Scene& s) {
      s.Create("Camera").AddComponent<Camera>();
      s.Create("Dot").AddComponent<Sprite>();
    });
    driver.SetNotice(&notice);
  }
  // Looks for the unwrapped text, which works for "Link copied"; a message that AppendNotice has
  // to wrap stands in the list with added breaks and would not be found.
  bool OnScreen() const {
    for (const DrawCommand& c : driver.drawList().commands)
      if (c.text == notice.text()) return true;
    return false;
  }
};

TEST_F(NoticeOnScreen, KeepsTheFramesComingUntilItHasFadedAndLeavesNothing) {
  // this-> is needed because the new variable scene already hides the method in its own
  // initialiser. The list is built before any notice shows and is what the screen must return to.
  const DrawList scene = BuildDrawList(this->scene(), 540, 960);
  struct Case {
    const char* screen;
    std::vector<int> dues;  // logic frames of each drawn frame, over and over
  };
  const Case cases[] = {{"60 Hz", {1}}, {"120 Hz", {0, 1}}, {"15 Hz", {4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ASSERT_TRUE(driver.Idle());
    notice.Show("Link copied");
    EXPECT_FALSE(driver.Idle()) << "a notice wakes the loop";
    int logicFrames = 0;
    // The bound of 2000 ends the loop if the driver never comes to rest; at 120 Hz about 300 drawn
    // frames are enough.
    for (std::size_t i = 0; !driver.Idle() && i < 2000; ++i) {
      const int due = c.dues[i % c.dues.size()];
      const bool presented = driver.DrawnFrame(due, 540, 960);
      logicFrames += due;
      if (notice.showing()) {
        // From the first logic frame after it came: between logic frames nothing draws anew.
        EXPECT_TRUE(logicFrames == 0 || OnScreen()) << logicFrames;
      } else {
        EXPECT_TRUE(presented) << "the frame without it is presented";
      }
      // Each logic frame of the fade changes the opacity, so it must reach the screen; with no
      // logic frame due there is nothing new to present.
      if (due > 0 && notice.Opacity() < 1) {
        EXPECT_TRUE(presented) << "fading, " << logicFrames;
      }
    }
    EXPECT_GE(logicFrames, Notice::kFrames);
    // The end may overshoot by less than one step: at 15 Hz frame 150 falls inside a step of four
    // and the count ends at 152. back() serves as the step because each dues list has its largest
    // number last.
    EXPECT_LT(logicFrames, Notice::kFrames + c.dues.back());
    EXPECT_EQ(driver.drawList().ToText(), scene.ToText()) << "nothing of it stays on the screen";
    EXPECT_FALSE(driver.DrawnFrame(1, 540, 960)) << "and the loop may rest";
  }
}

}  // namespace
}  // namespace vintrel::testing
