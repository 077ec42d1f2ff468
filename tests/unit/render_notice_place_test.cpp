// A notice hides nothing of the screen under it: no text, no circle, no cell, on every scene and
// window shape, at the notice's box sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/render/DrawList.h"
#include "platform/render/NoticePlace.h"

namespace vintrel {
namespace {

using testing::GameFixture;

struct Rect {
  float left, top, right, bottom;
};
Rect Around(float x, float y, float w, float h) {
  return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct Shape {
  const char* name;
  float w, h;
};
constexpr Shape kShapes[] = {{"phone", 1080, 2340},          {"320x480", 320, 480},
                             {"portrait 540x960", 540, 960}, {"1280x800", 1280, 800},
                             {"1920x1080", 1920, 1080},      {"square", 800, 800}};

struct NoticePlace : GameFixture {
  // The boxes the notice draws, scaled from the reference canvas as it does: for one and three
  // lines of text.
  static std::vector<Vec2> Boxes(float w, float h) {
    const float s = std::min(w / kCanvasWidth, h / kCanvasHeight);
    const float line = 42 * s * 1.2f, pad = 36 * s;
    const float width = std::min(w * 0.9f, 980 * s);
    return {{width, line + 2 * pad}, {width, 3 * line + 2 * pad}};
  }

  void CheckEveryShape(const char* screen) {
    for (const Shape& shape : kShapes) {
      const DrawList list = BuildDrawList(scene(), shape.w, shape.h);
      // What a player reads or plays: texts, circles, and the cells (any small rounded
      // rectangle: a cell, a button; what a fifth of the screen or more is the board's frame or a
      // card's layer).
      std::vector<std::pair<Rect, std::string>> things;
      for (const DrawCommand& c : list.commands) {
        if (c.color.a <= 0) continue;
        const bool text = c.kind == DrawCommand::Kind::Text && !c.text.empty();
        const bool circle = c.kind == DrawCommand::Kind::Circle;
        const bool small = c.kind == DrawCommand::Kind::RoundRect && c.w * c.h < 0.2f * shape.w * shape.h;
        if (!text && !circle && !small) continue;
        const float w = text && c.w <= 0 ? c.fontSize : c.w, h = text && c.h <= 0 ? c.fontSize : c.h;
        things.emplace_back(Around(c.x, c.y, w, h),
                            text ? std::string(c.text) : "shape " + std::to_string(c.id));
      }
      ASSERT_GT(things.size(), 3u) << screen;
      for (const Vec2 box : Boxes(shape.w, shape.h)) {
        const std::string where = std::string(screen) + " " + shape.name + " box " + std::to_string(box.x) +
                                  " x " + std::to_string(box.y);
        const NoticeSpot spot = PlaceNotice(list, box, shape.w, shape.h, shape.h * 0.7f);
        EXPECT_GE(spot.scale, 0.5f) << where;
        const Rect notice = Around(spot.centre.x, spot.centre.y, box.x * spot.scale, box.y * spot.scale);
        EXPECT_TRUE(notice.left >= 0 && notice.top >= 0 && notice.right <= shape.w &&
                    notice.bottom <= shape.h)
            << where << " leaves the window";
        for (const auto& [rect, what] : things)
          EXPECT_FALSE(Overlap(notice, rect)) << where << " covers " << what;
      }
    }
  }
};

TEST_F(NoticePlace, Menu) {
  engine.LoadSceneNow("Menu");
  Frames();
  CheckEveryShape("menu");
}

TEST_F(NoticePlace, GameWithAFullBoard) {
  StartGame(4);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col)
      Place(-1.5f + static_cast<float>(col), -1.5f + static_cast<float>(row), 1);
  }
  CheckEveryShape("game");
}

TEST_F(NoticePlace, GameAtTheEnd) {
  StartGame(3);
  scene().Find("EndMSG")->SetActive(true);
  CheckEveryShape("end");
}

TEST_F(NoticePlace, Tutorial) {
  engine.LoadSceneNow("Tut");
  Frames();
  CheckEveryShape("tutorial");
}

TEST_F(NoticePlace, StaysAtItsUsualPlaceWhereThatIsFree) {
  const DrawList empty;
  const NoticeSpot spot = PlaceNotice(empty, {300, 60}, 540, 960, 700);
  EXPECT_EQ(spot.centre.x, 270);
  EXPECT_EQ(spot.centre.y, 700);
  EXPECT_EQ(spot.scale, 1);
}

}  // namespace
}  // namespace vintrel
