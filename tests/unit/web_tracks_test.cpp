#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameFixture.h"
#include "platform/render/DrawList.h"
#include "platform/render/Motion.h"
#include "platform/web/drawing/Declared.h"
#include "platform/web/drawing/Layers.h"
#include "platform/web/drawing/Tracks.h"

namespace vintrel {
namespace {

using testing::EngineFixture;
using testing::GameFixture;

// What the motion layer declares of a slide: drawn now plus the way left is where the piece
// lands, in as many frames as the slide has left.
TEST_F(EngineFixture, ASlideIsDeclaredWithWhereItLands) {
  GameObject* piece = nullptr;
  Load([&](Scene& s) {
    s.Create("cam").AddComponent<Camera>().orthographicSize = 3;
    piece = &s.Create("piece");
    piece->SetLocalScale({0.5f, 0.5f, 1});
    piece->AddComponent<Sprite>();
    piece->SetCollider(true);
  });
  MotionTracker motion;
  Declarations declared;
  const ScreenMapping mapping = MappingFor(scene(), 540, 960);
  motion.Observe(scene(), 1);
  declared.Update(scene(), 1, &motion, mapping);
  EXPECT_EQ(declared.For(piece->id()), nullptr) << "still";
  piece->SetPosition({1, 0.5f, 0});
  const DrawList landed = BuildDrawList(scene(), 540, 960);
  for (FrameNo frame = 2; frame < 1 + MotionTracker::kSlideFrames; ++frame) {
    motion.Observe(scene(), frame);
    declared.Update(scene(), frame, &motion, mapping);
    const DrawList list = BuildDrawList(scene(), 540, 960, {.motion = &motion});
    const Declared* d = declared.For(piece->id());
    ASSERT_NE(d, nullptr) << frame;
    EXPECT_EQ(d->slide.frames, MotionTracker::kSlideFrames - 1 - (frame - 2)) << frame;
    EXPECT_NEAR(list.commands[1].x + d->slide.dx, landed.commands[1].x, 1e-3) << frame;
    EXPECT_NEAR(list.commands[1].y + d->slide.dy, landed.commands[1].y, 1e-3) << frame;
  }
  motion.Observe(scene(), 8);
  declared.Update(scene(), 8, &motion, mapping);
  EXPECT_EQ(declared.For(piece->id()), nullptr) << "landed";
}

// Where an eased track's curve puts channel `c` after k of its frames.
float Eased(const Track& t, int k, int c) {
  const float u = static_cast<float>(k) / static_cast<float>(t.frames), v = 1 - u;
  const float gone = 3 * v * v * u * t.y1 + 3 * v * u * u * t.y2 + u * u * u;
  return t.keys[0][c] + (t.keys[t.frames][c] - t.keys[0][c]) * gone;
}

// The page's drawing of a game, frame by frame, as the browser backend does it: the draw list,
// what the game declares of its motion, the layers and their tracks.
struct PageDrawing : GameFixture {
  static constexpr int kWidth = 540, kHeight = 960;
  MotionTracker motion;
  Declarations declared;
  LayerPlan plan;
  LayerTracks tracks;
  std::string steps;            // each layer's step, a letter each: K keep, P place, S start, R restack
  std::set<std::uint64_t> ids;  // objects whose layers started tracks
  int eased = 0;                // tracks of one curve

  // One logic frame, then its picture; `rest`: the loop rests after it.
  void Frame(bool rest = false) {
    Frames();
    motion.Observe(scene(), engine.frame());
    const DrawList list = BuildDrawList(scene(), kWidth, kHeight, {.motion = &motion});
    declared.Update(scene(), engine.frame(), &motion, MappingFor(scene(), kWidth, kHeight));
    plan.Update(list, declared.all(), kWidth, kHeight, rest);
    tracks.Advance(1);
    for (const Layer& l : plan.layers()) {
      const Declared* d = declared.For(l.command.id);
      const LayerTracks::Step step = tracks.Follow(l, d, rest);
      steps += "KPSR"[static_cast<int>(step)];
      if (step == LayerTracks::Step::Start) {
        ids.insert(l.command.id);
        // An eased track's two keyframes put the layer where its keys do, within a hair.
        const Track& t = tracks.track();
        for (int k = 0; t.eased && k <= t.frames; ++k) {
          EXPECT_NEAR(Eased(t, k, Track::kX), t.keys[k][Track::kX], 0.02) << k;
          EXPECT_NEAR(Eased(t, k, Track::kY), t.keys[k][Track::kY], 0.02) << k;
          EXPECT_NEAR(Eased(t, k, Track::kScale), t.keys[k][Track::kScale], 2e-5) << k;
        }
        eased += t.eased ? 1 : 0;
      }
      // What the game declares, it then draws: a layer whose motion is declared is never placed
      // off its track while the loop runs.
      if (!rest && d != nullptr) {
        EXPECT_NE(step, LayerTracks::Step::Place) << "frame " << engine.frame();
      }
    }
    tracks.EndFrame();
  }
};

// A scoring move on 3 x 3: the circle slides and dies (it shrinks as it slides), its "+1" marker
// rises and fades, a new circle pops up, and another one slides. Each goes on a track that the
// game's own frames then keep to, from its first frame; at the rest each is placed once.
TEST_F(PageDrawing, WhatTheGameAnimatesRunsOnTracksItsFramesKeepTo) {
  StartGame(3);
  Frames(30);
  Clear();
  Place(1, 0, 1);
  Place(1, 1, 5);
  for (int i = 0; i < 20; ++i) Frame();
  steps.clear();
  next.Release(Key::Left);
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_GE(ids.size(), 4u) << "the dying circle, its marker, the new circle, the other one sliding";
  EXPECT_GE(eased, 3) << "all but the dying circle's, which slides and shrinks at once";
  EXPECT_TRUE(tracks.animating());
  EXPECT_FALSE(tracks.running()) << "everything came to a stand";
  steps.clear();
  Frame(true);
  EXPECT_NE(steps.find('P'), std::string::npos) << "the rest places what animations held: " << steps;
  EXPECT_FALSE(tracks.animating());
}

Layer At(float x, float y, float scale = 1, float opacity = 1) {
  Layer l;
  l.key = 7;
  l.command.x = x + 50, l.command.y = y + 50;
  l.x = x, l.y = y, l.scale = scale, l.opacity = opacity;
  l.moved = true;
  return l;
}

// A track is what the declaration says: a slide eases out to where it lands; a growth scales the
// picture about the object's centre; a fade follows i; a rise moves the centre down the window.
// A slide alone or a plan alone is one curve of time, which its easing follows at every frame.
TEST(LayerTracks, PlotFollowsTheDeclaration) {
  Declared slide;
  slide.slide = {60, 0, 4};
  const Track s = LayerTracks::Plot(At(100, 200), slide);
  ASSERT_EQ(s.frames, 4);
  const FrameNo gone = MotionTracker::kSlideFrames - 4;
  for (int k = 0; k <= 4; ++k) {
    const float part = (MotionTracker::SlideGone(gone + k) - MotionTracker::SlideGone(gone)) /
                       (1 - MotionTracker::SlideGone(gone));
    EXPECT_NEAR(s.keys[k][Track::kX], 100 + 60 * part, 1e-4) << k;
    EXPECT_EQ(s.keys[k][Track::kY], 200) << k;
  }
  EXPECT_NEAR(s.keys[4][Track::kX], 160, 1e-4);
  ASSERT_TRUE(s.eased);
  for (int k = 0; k <= 4; ++k) EXPECT_NEAR(Eased(s, k, Track::kX), s.keys[k][Track::kX], 1e-3) << k;

  Declared grow;
  grow.i = 1, grow.step = 0.5f, grow.grow = 0.1f, grow.left = 2;
  const Track g = LayerTracks::Plot(At(100, 200), grow);
  ASSERT_EQ(g.frames, 2);
  // i is 1.5, then 2: the scale grows by 0.15, then by 0.2 more.
  EXPECT_NEAR(g.keys[1][Track::kScale], 1.15f, 1e-6);
  EXPECT_NEAR(g.keys[2][Track::kScale], 1.35f, 1e-6);
  EXPECT_NEAR(g.keys[2][Track::kX], 150 - 50 * 1.35f, 1e-4) << "the corner moves out from the centre";
  ASSERT_TRUE(g.eased);
  for (int k = 0; k <= 2; ++k) {
    for (int c : {Track::kX, Track::kY, Track::kScale}) EXPECT_NEAR(Eased(g, k, c), g.keys[k][c], 1e-4) << k;
  }

  Declared fade;
  fade.i = 0.5f, fade.step = -0.25f, fade.drop = -10, fade.fades = true, fade.left = 2;
  const Track f = LayerTracks::Plot(At(100, 200, 1, 0.8f), fade);
  EXPECT_NEAR(f.keys[1][Track::kOpacity], 0.4f, 1e-6);
  EXPECT_NEAR(f.keys[2][Track::kOpacity], 0, 1e-6);
  EXPECT_NEAR(f.keys[2][Track::kY], 200 - 10 * 0.25f, 1e-4) << "risen by i = 0.25, then 0";
  ASSERT_TRUE(f.eased);
  EXPECT_NEAR(Eased(f, 1, Track::kY), f.keys[1][Track::kY], 1e-4);

  // A piece that slides and shrinks at once goes on two curves: played a frame apart.
  Declared both = slide;
  both.i = 1, both.step = -0.5f, both.grow = -0.1f, both.left = 2;
  const Track t = LayerTracks::Plot(At(100, 200), both);
  EXPECT_FALSE(t.eased);
  EXPECT_EQ(t.frames, 4) << "to the slide's end";
  EXPECT_NEAR(t.keys[2][Track::kScale], 1 - 0.1f * (0.5f + 0), 1e-6) << "shrinking as it slides";
}

TEST(LayerTracks, APlacementOffItsTrackEndsIt) {
  Declared slide;
  slide.slide = {60, 0, 3};
  LayerTracks tracks;
  tracks.Advance(1);
  EXPECT_EQ(tracks.Follow(At(100, 200), &slide), LayerTracks::Step::Start);
  tracks.EndFrame();
  const Track t = tracks.track();
  tracks.Advance(1);
  EXPECT_EQ(tracks.Follow(At(t.keys[1][Track::kX], 200), nullptr), LayerTracks::Step::Keep);
  tracks.EndFrame();
  EXPECT_TRUE(tracks.running());
  // Pushed elsewhere with nothing declared: placed, and no longer the animation's.
  tracks.Advance(1);
  EXPECT_EQ(tracks.Follow(At(40, 200), nullptr), LayerTracks::Step::Place);
  tracks.EndFrame();
  EXPECT_FALSE(tracks.animating());
  // A layer that a frame no longer has loses its track.
  tracks.Advance(1);
  EXPECT_EQ(tracks.Follow(At(40, 200), &slide), LayerTracks::Step::Start);
  tracks.EndFrame();
  tracks.Advance(1);
  tracks.EndFrame();
  EXPECT_FALSE(tracks.animating());
}

}  // namespace
}  // namespace vintrel
