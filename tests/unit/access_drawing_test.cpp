// What the front end adds to a scene's drawing for legibility: outlines for circles that fade into
// a light background, and the keyboard focus ring.
#include "GameFixture.h"
#include "platform/render/DrawList.h"
#include "platform/render/Legibility.h"

namespace vintrel {
namespace {

using testing::EngineFixture;

constexpr Color kLight{0.96f, 0.95f, 0.92f, 1};
constexpr Color kDark{0.09f, 0.09f, 0.12f, 1};
// Against kLight this amber has a contrast of about 1.7 : 1, against kDark about 9.5 : 1, so only
// the light background falls short of the 3 : 1 asked of shapes.
constexpr Color kAmber{0.965f, 0.69f, 0.263f, 1};

struct Drawing : EngineFixture {
  GameObject* button = nullptr;
  // Each call loads a new scene and points `button` at the one made in it, so read `button` only
  // after the latest Build.
  void Build(Color background) {
    Load([this, background](Scene& s) {
      s.Create("cam").AddComponent<Camera>().backgroundColor = background;
      GameObject& circle = s.Create("circle");
      circle.AddComponent<Sprite>().color = kAmber;
      GameObject& b = s.Create("button");
      b.AddComponent<ScreenRect>().size = {300, 100};
      b.AddComponent<ScreenImage>().color = {0.3f, 0.3f, 0.35f, 1};
      b.AddComponent<Button>();
      button = &b;
    });
  }
};

TEST_F(Drawing, ACircleThatFadesIntoALightBoardGetsARingBelowIt) {
  Build(kLight);
  const DrawList list = BuildDrawList(scene(), 540, 960);
  // Stops here if the list is too short for the indexes below: 0 is the clear, 1 the ring, 2 the
  // circle it lies under.
  ASSERT_GE(list.commands.size(), 3u) << list.ToText();
  const DrawCommand& ring = list.commands[1];
  const DrawCommand& circle = list.commands[2];
  EXPECT_EQ(circle.color, kAmber) << "the circle keeps its own colour";
  EXPECT_EQ(ring.kind, DrawCommand::Kind::Circle);
  EXPECT_EQ(ring.x, circle.x);
  EXPECT_EQ(ring.y, circle.y);
  EXPECT_GT(ring.w, circle.w);
  EXPECT_GE(ContrastRatio(ring.color, kLight), kShapeContrast);
}

TEST_F(Drawing, CirclesOnADarkBoardAndUnfocusedScreensDrawAsBefore) {
  Build(kDark);
  const DrawList list = BuildDrawList(scene(), 540, 960);
  // The exact count shows that nothing was added: one clear, one circle, one button fill.
  ASSERT_EQ(list.commands.size(), 3u) << list.ToText();
  EXPECT_EQ(list.commands[1].color, kAmber);
}

TEST_F(Drawing, TheFocusRingSurroundsTheFocusedButtonInTheThemesContrast) {
  for (const Color background : {kDark, kLight}) {
    Build(background);
    // The options are pixels per point, then the focused object's id, where 0 focuses nothing.
    // Both lists come from the same scene, so the ring is their one difference.
    const DrawList plain = BuildDrawList(scene(), 540, 960, DrawOptions{2, 0});
    const DrawList focused = BuildDrawList(scene(), 540, 960, DrawOptions{2, button->id()});
    ASSERT_EQ(focused.commands.size(), plain.commands.size() + 1) << focused.ToText();
    const DrawCommand& fill = plain.commands.back();
    // The button is drawn last and its ring just before it. On the dark board 3 commands become 4,
    // with the ring at index 2 and the fill at index 3.
    const DrawCommand& ring = focused.commands[focused.commands.size() - 2];
    EXPECT_EQ(ring.x, fill.x);
    EXPECT_FLOAT_EQ(ring.w, fill.w + 2 * 3 * 2) << "3 points each side at 2 pixels a point";
    EXPECT_FLOAT_EQ(ring.h, fill.h + 2 * 3 * 2);
    EXPECT_GE(ContrastRatio(ring.color, background), kShapeContrast);
    EXPECT_EQ(focused.commands.back().color, fill.color) << "the button draws over its ring";
  }
}

}  // namespace
}  // namespace vintrel
