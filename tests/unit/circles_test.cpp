/*
 * Follows circles through their life: the pop-up at the start, the countdown, and the shrinking
 * and switch-off after reaching zero. Circles are placed through the fixture, their methods are
 * called directly, and then frames are run, because the first animation step happens inside the
 * call and the rest frame by frame. Blocks::deactivated and GameMg::Thevalue are class-level state
 * shared by all circles, so a test that checks the flag twice has to clear it in between.
 */
#include <map>
#include "GameFixture.h"
#include "circles/TutBlock.h"
#include "game/GameMg.h"

namespace vintrel {
namespace {

using testing::GameFixture;

// The first growth or shrink step. One frame later a growth step is (1 + 1/60)/30 and a shrink
// step (1 - 1/60)/30.
constexpr float kStep = 1.0f / 30;

TEST_F(GameFixture, NewCircleTakesTheCurrentValueColourAndPopsUpFor02Seconds) {
  EmptyBoard(3, 5);
  // Must come before Place: the circle draws its colour index as it starts, inside that call.
  engine.random().Queue(3);
  GameObject* c = Place(0, 0);
  EXPECT_EQ(Text(c), "5");
  EXPECT_EQ(c->GetComponent<Sprite>()->color, c->GetComponent<Blocks>()->mycolor[3]);
  EXPECT_FLOAT_EQ(c->localScale().x, kCircleStartScale + kStep) << "first growth step inside the start";
  EXPECT_EQ(c->localScale().z, 1.0f);
  GameMg::Thevalue = 9;
  EXPECT_EQ(Text(c), "5") << "a started circle keeps its number";

  Frames(12);  // the pop-up stops in the frame 0.2 s after the start
  const float grown = c->localScale().x;
  EXPECT_NEAR(grown, 0.9f, 0.01f) << "ends near 0.9 of a cell";
  Frames(30);
  EXPECT_EQ(c->localScale().x, grown);
}

TEST_F(GameFixture, ColourIndexIsUniformOverTheFirstFive) {
  EmptyBoard(3);
  std::map<int, int> seen;
  // This first circle is not destroyed in the loop, so the reference into its component stays
  // valid.
  const auto& palette = Place(0, 0)->GetComponent<Blocks>()->mycolor;
  for (int i = 0; i < 500; ++i) {
    GameObject* c = Place(0, 0);
    for (int k = 0; k < 5; ++k) {
      if (c->GetComponent<Sprite>()->color == palette[static_cast<std::size_t>(k)]) ++seen[k];
    }
    engine.DestroyNow(c);
    VisitRunningBoard(scene(), [](auto& b, std::string_view) { b.ClearCircles(); });
  }
  ASSERT_EQ(seen.size(), 5u);
  // 500 draws over five colours average 100 each with a spread of about 9, so 60 leaves ample room
  // for chance.
  for (const auto& [k, n] : seen) EXPECT_GT(n, 60) << k;
}

TEST_F(GameFixture, ChangevalueCountsDownAndDiesExactlyAtZero) {
  EmptyBoard(3);
  GameObject* c = Place(0, 0, 2);
  // The pop-up ends after 12 frames; 20 make sure that later scale changes come from the death
  // alone.
  Frames(20);
  const Vec3 before = c->localScale();
  auto* b = c->GetComponent<Blocks>();
  b->Changevalue();
  EXPECT_EQ(Text(c), "1");
  EXPECT_EQ(c->tag(), "circle");
  EXPECT_EQ(c->localScale(), before);
  EXPECT_FALSE(Blocks::deactivated);

  b->Changevalue();
  EXPECT_EQ(Text(c), "0");
  EXPECT_EQ(c->tag(), "dead");
  EXPECT_FLOAT_EQ(c->localScale().x, before.x - kStep);
  EXPECT_TRUE(Blocks::deactivated);
  // Cleared by hand so the check after the third call shows whether that call raises it again.
  Blocks::deactivated = false;

  b->Changevalue();  // below zero: no second death
  EXPECT_EQ(Text(c), "-1");
  EXPECT_FALSE(Blocks::deactivated);
  Frames(29);
  EXPECT_TRUE(c->activeSelf());
  Frames(1);
  EXPECT_FALSE(c->activeSelf()) << "switched off 0.5 s after its death";
  EXPECT_EQ(engine.scheduler().DelayedCallCount(), 0u) << "one delayed switch-off only";
}

TEST_F(GameFixture, ShrinkStepsFallWithTimeAndShrinkblockTakesAFifth) {
  EmptyBoard(3);
  GameObject* c = Place(0, 0, 1);
  Frames(20);
  const float start = c->localScale().x;
  c->GetComponent<Blocks>()->Changevalue();
  Frames(1);
  // Two steps so far: 1/30 inside Changevalue and 59/1800 in the frame, about 0.0661 together.
  EXPECT_NEAR(c->localScale().x, start - kStep - (1 - 1.0f / 60) / 30, 1e-6);

  GameObject* d = Place(1, 1);
  Frames(20);
  // A round size set by hand. Shrinkblock takes 0.2 of a unit, which gives 0.7; a fifth of the
  // current scale would give 0.72.
  d->SetLocalScale({0.9f, 0.9f, 1});
  d->GetComponent<Blocks>()->Shrinkblock();
  EXPECT_NEAR(d->localScale().x, 0.7f, 1e-6);
  EXPECT_EQ(d->localScale().z, 1.0f);
}

TEST_F(GameFixture, DeathDuringThePopUpRunsBothAnimations) {
  EmptyBoard(3);
  GameObject* c = Place(0, 0, 1);
  c->GetComponent<Blocks>()->Changevalue();  // grows 1/30 at start, shrinks 1/30 now
  EXPECT_FLOAT_EQ(c->localScale().x, kCircleStartScale);
  Frames(1);  // grows (1 + 1/60)/30, shrinks (1 - 1/60)/30
  EXPECT_NEAR(c->localScale().x, kCircleStartScale + (2.0f / 60) / 30, 1e-6);
}

TEST_F(GameFixture, TutorialCircleShowsThreeKeepsTemplateLookAndNeverScores) {
  engine.LoadSceneNow("Tut");
  TutBlock* t = nullptr;
  for (const auto& o : scene().objects()) {
    if (auto* b = o->GetComponent<TutBlock>()) t = b;
  }
  ASSERT_NE(t, nullptr);
  GameObject& o = *t->gameObject();
  EXPECT_EQ(t->Mytext->Shown(), "3");
  EXPECT_EQ(o.localScale(), (Vec3{0.9f, 0.9f, 1}));
  const Color tint = o.GetComponent<Sprite>()->color;
  Frames(10);
  EXPECT_EQ(o.localScale(), (Vec3{0.9f, 0.9f, 1}));
  EXPECT_EQ(o.GetComponent<Sprite>()->color, tint);
  for (int i = 0; i < 3; ++i) t->Changevalue();
  EXPECT_EQ(o.tag(), "dead");
  // Three calls took the count from 3 to 0, yet the flag that a Blocks death raises stays down.
  EXPECT_FALSE(Blocks::deactivated);
  Frames(30);
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace
}  // namespace vintrel
