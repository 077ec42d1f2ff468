// Every button of every screen is a target a finger hits: at least 44 points on each side, whole
// on the screen and clear of the others, on phone to laptop viewports in both orientations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/render/DrawList.h"

namespace vintrel {
namespace {

using testing::GameFixture;

struct Target {
  const Button* button;
  float left, top, right, bottom;  // window pixels
};

std::vector<Target> Targets(const Scene& scene, const ScreenMapping& m) {
  std::vector<Target> out;
  for (const auto& o : scene.objects()) {
    const auto* button = o->GetComponent<Button>();
    const auto* rect = o->GetComponent<ScreenRect>();
    if (!o->activeInHierarchy() || button == nullptr || rect == nullptr) continue;
    if (button->backdrop) continue;  // not a target: the screen around a card, which closes it
    Vec2 c, s;
    m.LocateTarget(*rect, c, s);
    out.push_back({button, c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2});
  }
  return out;
}

// CSS sizes, short side by long side; each is checked in portrait and landscape.
struct Size {
  float shortSide, longSide;
};
constexpr Size kSizes[] = {{320, 480}, {360, 640},  {375, 667}, {414, 736},
                           {600, 960}, {768, 1024}, {800, 1280}};
constexpr float kPixelRatios[] = {1, 3};

struct TargetSizes : GameFixture {
  void CheckEveryViewport(const char* screen) {
    for (const Size size : kSizes) {
      for (const bool landscape : {false, true}) {
        for (const float dpr : kPixelRatios) {
          const float w = (landscape ? size.longSide : size.shortSide) * dpr;
          const float h = (landscape ? size.shortSide : size.longSide) * dpr;
          Check(screen, w, h, dpr);
        }
      }
    }
  }

  void Check(const char* screen, float w, float h, float dpr) {
    const ScreenMapping m = MappingFor(scene(), w, h, dpr);
    const std::vector<Target> targets = Targets(scene(), m);
    ASSERT_FALSE(targets.empty()) << screen;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const Target& t = targets[i];
      const std::string where = std::string(screen) + " " + std::to_string(w / dpr) + " x " +
                                std::to_string(h / dpr) + " at " + std::to_string(dpr) + ": " +
                                t.button->operation;
      EXPECT_GE((t.right - t.left) / dpr, kMinTargetPoints - 0.01f) << where;
      EXPECT_GE((t.bottom - t.top) / dpr, kMinTargetPoints - 0.01f) << where;
      EXPECT_TRUE(t.left >= 0 && t.top >= 0 && t.right <= w && t.bottom <= h)
          << where << " leaves the screen";
      for (std::size_t j = i + 1; j < targets.size(); ++j) {
        const Target& u = targets[j];
        EXPECT_FALSE(t.left < u.right && u.left < t.right && t.top < u.bottom && u.top < t.bottom)
            << where << " overlaps " << u.button->operation;
      }
      // The whole target presses it, its grown margin too (1 pixel in from each corner).
      for (const Vec2 corner : {Vec2{t.left + 1, t.top + 1}, Vec2{t.right - 1, t.bottom - 1}}) {
        EXPECT_EQ(HitButton(scene(), w, h, {corner.x, h - corner.y}, dpr), t.button) << where;
      }
    }
    // What is drawn is what is hit: each button's fill covers its target.
    const DrawList list = BuildDrawList(scene(), w, h, DrawOptions{dpr, 0});
    for (const Target& t : targets) {
      const float cx = (t.left + t.right) / 2, cy = (t.top + t.bottom) / 2;
      bool drawn = false;
      for (const DrawCommand& c : list.commands) {
        drawn = drawn || (c.kind == DrawCommand::Kind::RoundRect && std::abs(c.x - cx) < 0.01f &&
                          std::abs(c.y - cy) < 0.01f && std::abs(c.w - (t.right - t.left)) < 0.01f);
      }
      EXPECT_TRUE(drawn) << screen << ": " << t.button->operation << " is not drawn as large as it is hit";
    }
  }
};

TEST_F(TargetSizes, Menu) {
  engine.LoadSceneNow("Menu");
  CheckEveryViewport("menu");
}

TEST_F(TargetSizes, HelpCard) {
  engine.LoadSceneNow("Menu");
  Press("OpenHelp");
  CheckEveryViewport("help card");
}

TEST_F(TargetSizes, Game) {
  StartGame(4);
  CheckEveryViewport("game");
}

TEST_F(TargetSizes, RateCardOverTheEnd) {
  StartGame(3);
  scene().Find("EndMSG")->SetActive(true);
  scene().Find("RateUI")->SetActive(true);
  CheckEveryViewport("rate card");
}

TEST_F(TargetSizes, Tutorial) {
  engine.LoadSceneNow("Tut");
  Frames();
  CheckEveryViewport("tutorial");
}

}  // namespace
}  // namespace vintrel
