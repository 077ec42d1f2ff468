#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Motion.h"
#include "platform/render/Tracks.h"

namespace vintrel {
namespace {

Layer At(float x, float y, float scale = 1, float opacity = 1, int z = 0) {
  Layer l;
  l.key = 7;
  l.x = x, l.y = y, l.scale = scale, l.opacity = opacity, l.z = z;
  return l;
}

// Follows one layer through its placements, one logic frame each, marking each frame's step:
// K keep, P place, S start, R restack.
std::string Steps(LayerTracks& tracks, const std::vector<Layer>& frames) {
  std::string steps;
  const Layer* last = nullptr;
  for (const Layer& frame : frames) {
    Layer l = frame;
    l.moved = last == nullptr || l.x != last->x || l.y != last->y || l.scale != last->scale ||
              l.opacity != last->opacity || l.z != last->z;
    tracks.Advance(1);
    const LayerTracks::Step step = tracks.Follow(l);
    tracks.EndFrame();
    steps += "KPSR"[static_cast<int>(step)];
    last = &frame;
  }
  return steps;
}

// The point marker as the game moves it: each frame it rises by its alpha / 30 and its alpha
// falls by the frame's time, in floats, for `frames` frames; then it stands. Low on a tall
// window, where float pixels are coarse.
std::vector<Layer> Marker(int frames, int still = 0) {
  std::vector<Layer> out;
  float y = 2400, alpha = 1;
  for (int i = 0; i < frames; ++i) {
    y -= alpha / 30 * 120;  // 120 window pixels per world unit
    alpha -= 1.0f / 60;
    out.push_back(At(400, y, 1, alpha));
  }
  for (int i = 0; i < still; ++i) out.push_back(out.back());
  return out;
}

TEST(LayerTracks, SteadyMotionRunsOnATrackThatTheFramesConfirm) {
  LayerTracks tracks;
  // Three frames on one curve start the track; each later frame on it writes nothing; when it
  // runs out a new one starts; when the marker stops, its place is written once.
  const std::string expected =
      "PPS" + std::string(LayerTracks::kAhead - 1, 'K') + "S" + std::string(21, 'K') + "P" + "KK";
  EXPECT_EQ(Steps(tracks, Marker(4 + LayerTracks::kAhead + 20, 3)), expected);
  EXPECT_FALSE(tracks.running());

  // The track's own numbers land where the game puts the marker, frame after frame.
  LayerTracks fresh;
  const std::vector<Layer> marker = Marker(3 + LayerTracks::kAhead);
  Steps(fresh, {marker.begin(), marker.begin() + 3});
  const Track& t = fresh.track();
  for (int k = 1; k <= LayerTracks::kAhead; ++k) {
    EXPECT_NEAR(t.keys[k][Track::kY], marker[2 + k].y, 0.25) << k;
    EXPECT_NEAR(t.keys[k][Track::kOpacity], marker[2 + k].opacity, 1e-3) << k;
    EXPECT_EQ(t.keys[k][Track::kX], 400);
  }
}

// Driven as the page's ticks drive it, a few logic frames at a time while the tracks run: a
// track's last frames still come one at a time, so the curve goes on along a new track and the
// marker is never placed.
TEST(LayerTracks, StridesLeaveATracksLastFramesOneAtATime) {
  LayerTracks tracks;
  const std::vector<Layer> marker = Marker(3 + 3 * LayerTracks::kAhead);
  std::string steps;
  int stride = 1;
  for (std::size_t i = 0; i < marker.size(); i += static_cast<std::size_t>(stride)) {
    Layer l = marker[i];
    l.moved = true;
    tracks.Advance(stride);
    const LayerTracks::Step step = tracks.Follow(l);
    tracks.EndFrame();
    steps += "KPSR"[static_cast<int>(step)];
    stride = tracks.running() ? tracks.FramesBeforeEnd(4) : 1;
  }
  EXPECT_EQ(steps.substr(0, 3), "PPS");
  EXPECT_EQ(steps.find('P', 3), std::string::npos) << steps;
  LayerTracks framewise;
  const std::string every = Steps(framewise, marker);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 'S'), std::count(every.begin(), every.end(), 'S'))
      << steps;
  EXPECT_LT(steps.size(), marker.size() / 2) << steps;
}

// The game's own float steps bend a curve a little off its fitted track: a new track follows on
// at once, with nothing placed.
TEST(LayerTracks, ACurveThatDriftsOffItsTrackGoesOnAlongANewOne) {
  std::vector<Layer> marker = Marker(40);
  for (std::size_t k = 10; k < marker.size(); ++k) marker[k].y += 0.05f * static_cast<float>(k - 10);
  LayerTracks tracks;
  const std::string steps = Steps(tracks, marker);
  EXPECT_EQ(steps.substr(0, 3), "PPS");
  EXPECT_EQ(steps.find('P', 3), std::string::npos) << steps;
  EXPECT_GT(std::count(steps.begin(), steps.end(), 'S'), 1) << steps;
}

TEST(LayerTracks, WhatDoesNotMoveSteadilyIsPlacedEveryFrame) {
  struct Case {
    const char* what;
    std::vector<Layer> frames;
    std::string steps;
  };
  // A slide's ease-out over six frames, then still.
  std::vector<Layer> slide;
  for (float i = 1; i <= 6; ++i) {
    const float t = i / 6.0f, rest = 1 - t;
    slide.push_back(At(100 + 300 * (1 - rest * rest * rest), 500));
  }
  slide.push_back(slide.back());
  // A growth of a thirtieth of its size each frame that stops after eight frames.
  std::vector<Layer> growth;
  for (float i = 1; i <= 8; ++i) growth.push_back(At(500 - i * 3.0f, 500 - i * 3.0f, 1 + i / 30.0f));
  growth.push_back(growth.back());
  growth.push_back(growth.back());
  // Steady, and restacked on the way (a layer below it went): the track goes on.
  std::vector<Layer> restacked = Marker(10);
  for (std::size_t i = 6; i < restacked.size(); ++i) restacked[i].z = 3;
  const Case cases[] = {
      {"a slide that does not say where it lands: one false start", slide, "PPSPPPK"},
      {"a growth that stops", growth, "PPSKKKKKPK"},
      {"a track whose layer is restacked", restacked, "PPSKKKRKKK"},
      {"a layer that stands still", {At(5, 5), At(5, 5), At(5, 5), At(5, 5), At(5, 5)}, "PKKKK"},
  };
  for (const Case& c : cases) {
    LayerTracks tracks;
    EXPECT_EQ(Steps(tracks, c.frames), c.steps) << c.what;
  }
}

// A piece sliding from x = `from` to `to` as the draw list shows it, each frame saying where it
// lands; from frame `again` on (if any), it slides on from where it is drawn to `then`.
std::vector<Layer> Sliding(float from, float to, int again = 0, float then = 0) {
  std::vector<Layer> out;
  for (FrameNo step = 1; step <= MotionTracker::kSlideFrames; ++step) {
    if (again > 0 && static_cast<int>(out.size()) == again) {
      std::vector<Layer> on = Sliding(out.back().x, then);
      out.insert(out.end(), on.begin(), on.end());
      return out;
    }
    Layer l = At(from + (to - from) * MotionTracker::SlideGone(step), 500);
    l.command.slide.frames = static_cast<int>(MotionTracker::kSlideFrames - step);
    if (l.command.slide.frames > 0) l.command.slide.dx = to - l.x;
    out.push_back(l);
  }
  return out;
}

TEST(LayerTracks, ASlideRunsOnATrackFromItsFirstFrame) {
  // The track lands where the game's frames do and holds it there, with no frame to confirm.
  LayerTracks tracks;
  std::vector<Layer> slide = Sliding(100, 400);
  slide.push_back(slide.back());
  slide.push_back(slide.back());
  EXPECT_EQ(Steps(tracks, slide), "SKKKKKKK");
  EXPECT_FALSE(tracks.running());
  // Until the rest writes where it stands.
  EXPECT_TRUE(tracks.animating());
  Layer resting = slide.back();
  resting.moved = false;
  tracks.Advance(1);
  EXPECT_EQ(tracks.Follow(resting, true), LayerTracks::Step::Place);
  tracks.EndFrame();
  EXPECT_FALSE(tracks.animating());

  LayerTracks fresh;
  Steps(fresh, {slide.front()});
  for (std::size_t k = 0; k < slide.size(); ++k) {
    const Layer& game = slide[k];
    EXPECT_NEAR(fresh.track().keys[k][Track::kX], game.x, 0.01) << k;
    EXPECT_EQ(fresh.track().keys[k][Track::kY], 500) << k;
  }

  // Moved on mid-slide: a new track from there. Placed off its track: written, and no longer
  // the animation's.
  LayerTracks again;
  EXPECT_EQ(Steps(again, Sliding(100, 400, 3, 700)), "SKKSKKKKK");
  LayerTracks off;
  std::vector<Layer> pushed = Sliding(100, 400);
  pushed[3].x += 40;
  pushed[3].command.slide = {};
  EXPECT_EQ(Steps(off, {pushed.begin(), pushed.begin() + 4}), "SKKP");
  EXPECT_FALSE(off.animating());
}

// A dying piece slides and shrinks at once (about its centre, so its picture's corner moves with
// the shrink too): its track follows the slide from the first frame, and the shrink too from the
// third on, to the slide's end and on.
TEST(LayerTracks, APieceThatShrinksAsItSlidesStaysOnOneTrackFromItsThirdFrame) {
  const std::vector<Layer> slide = Sliding(100, 400);
  std::vector<Layer> frames;
  float scale = 1, i = 1;
  for (std::size_t k = 0; k < 20; ++k) {
    Layer l = slide[std::min(k, slide.size() - 1)];
    if (k >= slide.size()) l.command.slide = {};
    scale -= i / 30;  // the game's shrink: a step of i / 30, i falling by the frame's time
    i -= 1.0f / 60;
    // The picture's corner, 50 pixels up and left of the piece's centre at full size.
    l.command.x = l.x, l.command.y = l.y;
    l.x -= 50 * scale, l.y -= 50 * scale;
    l.scale = scale;
    frames.push_back(l);
  }
  LayerTracks tracks;
  EXPECT_EQ(Steps(tracks, frames), "SSS" + std::string(17, 'K'));
  EXPECT_TRUE(tracks.running()) << "still shrinking on its track";
}

TEST(LayerTracks, FramesThatSkipOrRepeatLogicFrames) {
  const std::vector<Layer> marker = Marker(20);
  LayerTracks tracks;
  Steps(tracks, {marker.begin(), marker.begin() + 4});
  ASSERT_TRUE(tracks.running());

  // A late frame that ran two logic frames: still on the track.
  Layer l = marker[5];
  l.moved = true;
  tracks.Advance(2);
  EXPECT_EQ(tracks.Follow(l), LayerTracks::Step::Keep);
  tracks.EndFrame();
  // A frame with no logic frame that places it again (the plan moved it): the track ends.
  l.moved = true;
  l.y += 10;
  tracks.Advance(0);
  EXPECT_EQ(tracks.Follow(l), LayerTracks::Step::Place);
  tracks.EndFrame();
  EXPECT_FALSE(tracks.running());

  // Samples with a gap between them never start a track.
  LayerTracks gaps;
  for (int i = 0; i < 12; i += 2) {
    Layer g = marker[i];
    g.moved = true;
    gaps.Advance(2);
    EXPECT_EQ(gaps.Follow(g), LayerTracks::Step::Place) << i;
    gaps.EndFrame();
  }

  // A layer that a frame no longer has loses its track: it is new when it comes back.
  LayerTracks dropped;
  Steps(dropped, {marker.begin(), marker.begin() + 4});
  dropped.Advance(1);
  dropped.EndFrame();
  EXPECT_FALSE(dropped.running());
  EXPECT_EQ(Steps(dropped, {marker.begin() + 5, marker.begin() + 9}), "PPSK");
}

}  // namespace
}  // namespace vintrel
