/*
 * Checks the two ways a scene meets the screen: BuildDrawList turns its objects into draw commands
 * in pixels, and HitButton finds the button under a pixel. Each test builds its scene in the Load
 * callback and then asks one of the two for a given window size. World objects are scaled through
 * the camera, screen rectangles by the reference canvas.
 */
#include "GameFixture.h"
#include "platform/render/DrawList.h"

namespace vintrel {
namespace {

using testing::EngineFixture;

// The draw list of a small scene: the clear colour, world items through the camera in their draw
// order, then screen items laid out on the reference canvas.
TEST_F(EngineFixture, DrawListMapsWorldAndScreenItems) {
  Load([](Scene& s) {
    auto& cam = s.Create("cam").AddComponent<Camera>();
    cam.orthographicSize = 3;
    cam.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    GameObject& circle = s.Create("circle");
    circle.SetPosition({1, 1, 0});
    circle.SetLocalScale({0.5f, 0.5f, 1});
    circle.AddComponent<Sprite>().order = 2;
    GameObject& cell = s.Create("cell");
    auto& sprite = cell.AddComponent<Sprite>();
    sprite.shape = Shape::RoundedRect;
    // Created after the circle but with the lower order, so its place in the list shows that order
    // wins over creation.
    sprite.order = -1;
    GameObject& label = s.Create("label");
    auto& rect = label.AddComponent<ScreenRect>();
    rect.anchor = {0.5f, 1};
    rect.offset = {0, -100};
    rect.size = {400, 200};
    label.AddComponent<ScreenText>().text = "Score \n12";
    GameObject& hidden = s.Create("hidden");
    hidden.AddComponent<Sprite>();
    hidden.SetActive(false);
  });
  // 540 x 960: 6 world units high, 160 px a unit; the canvas at half scale.
  const DrawList list = BuildDrawList(scene(), 540, 960);
  ASSERT_EQ(list.commands.size(), 4u) << list.ToText();
  EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Clear);
  EXPECT_EQ(list.commands[0].color, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::RoundRect) << "lower order first";
  const DrawCommand& c = list.commands[2];
  EXPECT_EQ(c.kind, DrawCommand::Kind::Circle);
  // One unit right and one up from the centre (270, 480) is (430, 320), as y grows upward in the
  // world and downward on the screen. The scale of 0.5 makes the width 80.
  EXPECT_FLOAT_EQ(c.x, 270 + 160);
  EXPECT_FLOAT_EQ(c.y, 480 - 160);
  EXPECT_FLOAT_EQ(c.w, 80);
  const DrawCommand& t = list.commands[3];
  EXPECT_EQ(t.text, "Score\n12") << "trailing blanks do not push a centred line left";
  EXPECT_FLOAT_EQ(t.y, 50);
  EXPECT_FLOAT_EQ(t.w, 200);
}

TEST_F(EngineFixture, HitButtonFindsTheTopmostActiveButton) {
  int pressed = 0;
  Load([&](Scene& s) {
    for (int i = 0; i < 2; ++i) {
      GameObject& o = s.Create("button");
      o.AddComponent<ScreenRect>().size = {400, 400};
      // i is captured by value, so each button keeps its own number and reports 1 or 2.
      o.AddComponent<Button>().onClick = [&pressed, i] { pressed = i + 1; };
    }
  });
  Button* hit = HitButton(scene(), 1080, 1920, {540, 960});
  ASSERT_NE(hit, nullptr);
  hit->Press();
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(HitButton(scene(), 1080, 1920, {10, 10}), nullptr);
  // Index 1 is the button created second, which lies on top; with it inactive the same point
  // reaches the first one, which reports 1.
  scene().objects()[1]->SetActive(false);
  HitButton(scene(), 1080, 1920, {540, 960})->Press();
  EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace vintrel
