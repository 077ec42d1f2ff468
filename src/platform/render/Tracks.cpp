#include "platform/render/Tracks.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Motion.h"

namespace vintrel {

namespace {

// Off by less than this, a placement is on its track: a quarter of a window pixel (the draw list's
// float pixels, a thousand or so, bend a curve fitted to three of them by about that much over a
// track's length), a scale that moves a picture's edge as little, an opacity step the eye cannot
// tell.
constexpr double kNear[Track::kChannels] = {0.25, 0.25, 2e-4, 1.0 / 512};
// Off a track by no more than this many times as much, a layer drifted from it.
constexpr double kDrift = 4;

}  // namespace

bool LayerTracks::Near(const Track& t, int ahead, const Sample& s, double slack) {
  for (int i = 0; i < Track::kChannels; ++i) {
    if (!(std::fabs(static_cast<double>(t.keys[ahead][i]) - s.at[i]) <= kNear[i] * slack)) return false;
  }
  return true;
}

Track LayerTracks::Fit(const Sample* latest) {
  Track t;
  t.frames = kAhead;
  for (int i = 0; i < Track::kChannels; ++i) {
    // The value, its change per logic frame and the change of that.
    const double a = latest[0].at[i], b = latest[1].at[i], c = latest[2].at[i];
    const double step = a - b, bend = a - 2 * b + c;
    for (int k = 0; k <= t.frames; ++k)
      t.keys[k][i] = static_cast<float>(a + k * (step + (k + 1) / 2.0 * bend));
  }
  return t;
}

Track LayerTracks::Slide(const Sample& now, const Layer& layer, const Track* sizes) {
  const SlideLeft& slide = layer.command.slide;
  Track t;
  const int lands = std::min(slide.frames, Track::kMostFrames);
  t.frames = sizes != nullptr ? sizes->frames : Track::kMostFrames;
  const FrameNo step = MotionTracker::kSlideFrames - slide.frames;
  const float gone = MotionTracker::SlideGone(step);
  // The picture's corner stands off the piece's centre by its scale times a fixed offset: a piece
  // that shrinks as it slides moves its corner by that too.
  const float scale = now.at[Track::kScale];
  const float offX = (now.at[Track::kX] - layer.command.x) / scale;
  const float offY = (now.at[Track::kY] - layer.command.y) / scale;
  for (int k = 0; k <= t.frames; ++k) {
    // The part of the way left that is gone k frames on.
    const float part = (MotionTracker::SlideGone(step + std::min(k, lands)) - gone) / (1 - gone);
    const float s = sizes != nullptr ? sizes->keys[k][Track::kScale] : scale;
    t.keys[k][Track::kX] = layer.command.x + slide.dx * part + s * offX;
    t.keys[k][Track::kY] = layer.command.y + slide.dy * part + s * offY;
    t.keys[k][Track::kScale] = s;
    t.keys[k][Track::kOpacity] = sizes != nullptr ? sizes->keys[k][Track::kOpacity] : now.at[Track::kOpacity];
  }
  return t;
}

LayerTracks::Step LayerTracks::Follow(const Layer& layer, bool rest) {
  auto it =
      std::find_if(layers_.begin(), layers_.end(), [&](const Followed& f) { return f.key == layer.key; });
  Followed& f = it != layers_.end() ? *it : layers_.emplace_back();
  f.key = layer.key;
  f.followed = true;
  const Sample now{frame_, {layer.x, layer.y, layer.scale, layer.opacity}, layer.z};
  Sample* s = f.seen;
  std::copy_backward(s, s + 3, s + 4);
  s[0] = now;
  f.count = std::min(f.count + 1, 4);
  // Resting, every layer stands where its style puts it.
  if (rest) {
    const bool animated = f.animated;
    f.tracked = f.animated = false;
    return animated || layer.moved ? Step::Place : Step::Keep;
  }

  // The stacking order is no part of a track: it changes when a layer below goes.
  const bool restacked = f.count > 1 && now.z != s[1].z;
  const SlideLeft& slide = layer.command.slide;
  // The latest `n` samples come from as many logic frames in a row.
  const auto inRow = [&](int n) {
    bool row = f.count >= n;
    for (int i = 1; i < n; ++i) row = row && s[i].frame + i == frame_;
    return row;
  };
  if (f.tracked) {
    const FrameNo ahead = frame_ - f.trackFrom;
    const bool inside = ahead <= f.track.frames;
    const bool on = inside && Near(f.track, static_cast<int>(ahead), now);
    if (on && ahead < f.track.frames) return restacked ? Step::Restack : Step::Keep;
    // Off its track, or at its end: placed as it is, unless a new one follows on. A track the
    // curve drifted from by a little (the game's own float steps) is no false start.
    f.tracked = false;
    f.strayed = !on && !(inside && Near(f.track, static_cast<int>(ahead), now, kDrift));
    if (f.strayed && slide.frames == 0) {
      f.animated = false;
      return Step::Place;
    }
  }
  // A slide's track starts with it (or again, when the piece is moved on mid-slide).
  if (slide.frames > 0) {
    f.tracked = f.animated = true;
    f.trackFrom = frame_;
    f.stillFrom = frame_ + slide.frames;
    // What the slide leaves as it is may change too (a dying piece shrinks as it slides): after
    // three frames in a row, along their curve.
    if (inRow(3) && (now.at[Track::kScale] != s[1].at[Track::kScale] ||
                     now.at[Track::kOpacity] != s[1].at[Track::kOpacity])) {
      const Track sizes = Fit(s);
      f.track = Slide(now, layer, &sizes);
      f.stillFrom = frame_ + sizes.frames;
    } else {
      f.track = Slide(now, layer, nullptr);
    }
    track_ = f.track;
    return Step::Start;
  }
  // Three frames in a row, and moving: the curve through them goes on, until a frame is off it.
  // What the game animates (a circle growing or shrinking, a marker rising and fading) keeps one
  // curve from its first frame; a false start costs an animation that the next frame ends, and
  // after one a fourth frame must confirm the curve of the first three.
  bool moving = false;
  for (int i = 0; i < Track::kChannels; ++i) moving = moving || s[0].at[i] != s[1].at[i];
  if (!moving) f.strayed = false;
  if (inRow(f.strayed ? 4 : 3) && moving) {
    if (!f.strayed || Near(Fit(s + 1), 1, now)) {
      f.tracked = f.animated = true;
      f.trackFrom = frame_;
      f.track = track_ = Fit(s);
      f.stillFrom = frame_ + f.track.frames;
      return Step::Start;
    }
  }
  if (!layer.moved) return Step::Keep;
  f.animated = false;
  return Step::Place;
}

void LayerTracks::EndFrame() {
  std::erase_if(layers_, [](const Followed& f) { return !f.followed; });
  for (Followed& f : layers_) f.followed = false;
}

bool LayerTracks::running() const {
  return std::any_of(layers_.begin(), layers_.end(),
                     [this](const Followed& f) { return f.tracked && frame_ < f.stillFrom; });
}

int LayerTracks::FramesBeforeEnd(int most) const {
  FrameNo frames = most;
  for (const Followed& f : layers_) {
    if (f.tracked) frames = std::min(frames, f.trackFrom + f.track.frames - 2 - frame_);
  }
  return static_cast<int>(std::max<FrameNo>(frames, 1));
}

bool LayerTracks::animating() const {
  return std::any_of(layers_.begin(), layers_.end(), [](const Followed& f) { return f.animated; });
}

}  // namespace vintrel
