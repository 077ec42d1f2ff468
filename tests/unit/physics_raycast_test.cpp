/*
 * Checks Raycast, which tells whether a segment of given origin, direction and length touches the
 * collider of an active object. The table varies the segment over one fixed scene; the second test
 * varies what stands in the scene, down to destroying the object that was just hit.
 */
#include "GameFixture.h"
#include "platform/physics/Raycast.h"

namespace vintrel {
namespace {

using testing::EngineFixture;

struct RayCase {
  const char* what;
  Vec2 origin, direction;
  float distance;
  bool hit;
};

class RaycastTest : public EngineFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, HitsActiveCollidersTouchingTheSegment) {
  Load([](Scene& s) {
    GameObject& c = s.Create("circle");
    c.SetPosition({0, 0, 0});
    c.SetLocalScale({0.05f, 0.05f, 1});  // scale plays no part
    c.SetCollider(true);
    GameObject& off = s.Create("off");
    off.SetPosition({3, 0, 0});
    off.SetCollider(true);
    off.SetActive(false);
  });
  const RayCase& c = GetParam();
  EXPECT_EQ(Raycast(scene(), c.origin, c.direction, c.distance), c.hit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RaycastTest,
    ::testing::Values(RayCase{"from the next cell's edge into the circle", {0.5f, 0}, {-1, 0}, 0.5f, true},
                      RayCase{"starting inside", {0, 0}, {1, 0}, 0.5f, true},
                      RayCase{"from the own edge away from it", {-0.5f, 0}, {-1, 0}, 0.5f, false},
                      RayCase{"stops short", {1.0f, 0}, {-1, 0}, 0.5f, false},
                      RayCase{"passes beside", {-1, 0.35f}, {1, 0}, 2.0f, false},
                      RayCase{"grazes", {-1, 0.3f}, {1, 0}, 2.0f, true},
                      RayCase{"vertical", {0, -0.5f}, {0, 1}, 0.5f, true},
                      RayCase{"inactive collider", {2.5f, 0}, {1, 0}, 0.5f, false}));

TEST_F(EngineFixture, RayIgnoresObjectsWithoutColliderAndRemovedOnes) {
  GameObject* o = nullptr;
  Load([&](Scene& s) {
    o = &s.Create("c");
    o->SetCollider(true);
    // Lies at the very end of the ray to the right, which must pass it by for want of a collider.
    s.Create("plain").SetPosition({1, 0, 0});
  });
  EXPECT_FALSE(Raycast(scene(), {0.5f, 0}, {1, 0}, 0.5f));
  EXPECT_TRUE(Raycast(scene(), {0.5f, 0}, {-1, 0}, 0.5f));
  engine.DestroyNow(o);
  EXPECT_FALSE(Raycast(scene(), {0.5f, 0}, {-1, 0}, 0.5f));
}

}  // namespace
}  // namespace vintrel
