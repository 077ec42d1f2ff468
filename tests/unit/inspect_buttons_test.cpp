// Where the page's tests tap: the scene's active buttons at their targets, in the scale asked for.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "inspect/Buttons.h"
#include "platform/engine/Json.h"
#include "platform/render/DrawList.h"

namespace vintrel {
namespace {

using testing::GameWorld;

TEST(InspectButtonsTest, ActiveButtonsAtTheirTargets) {
  GameWorld world;
  world.engine.LoadSceneNow("Menu");
  const Scene& scene = world.scene();
  // A landscape screen of 2 pixels a point: targets grow to 44 points there.
  const float w = 1600, h = 900, points = 2;
  const std::string json = ButtonsJson(&scene, w, h, points, 0.5);
  EXPECT_EQ(json.front(), '[');
  Vec2 c, s;
  MappingFor(scene, w, h, points).LocateTarget(*scene.Find("Grid3Button")->GetComponent<ScreenRect>(), c, s);
  JsonWriter grid3;
  grid3.BeginObject().Key("operation").String("fThreStart").Key("name").String("Grid3Button");
  grid3.Key("x").Double(c.x * 0.5).Key("y").Double(c.y * 0.5);
  grid3.Key("w").Double(s.x * 0.5).Key("h").Double(s.y * 0.5).EndObject();
  EXPECT_NE(json.find(grid3.Take()), std::string::npos) << json;

  EXPECT_EQ(json.find("OnExitHelp"), std::string::npos) << "the rules card is closed";
  FindButton(scene, "OpenHelp")->Press();
  const std::string open = ButtonsJson(&scene, w, h, points, 0.5);
  EXPECT_NE(open.find("OnExitHelp"), std::string::npos) << open;
  EXPECT_EQ(open.find("fThreStart"), std::string::npos) << "the card hides the menu";
}

TEST(InspectButtonsTest, NoSceneNoButtons) {
  EXPECT_EQ(ButtonsJson(nullptr, 540, 960, 1, 1), "[]");
}

}  // namespace
}  // namespace vintrel
