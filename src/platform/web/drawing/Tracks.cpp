#include "platform/web/drawing/Tracks.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Motion.h"

namespace vintrel {

namespace {

// Off by less than this, a placement is on its track: a quarter of a window pixel, a scale that
// moves a picture's edge as little, an opacity step the eye cannot tell. The game's own float
// steps stray from the declared curve by far less.
constexpr float kNear[Track::kChannels] = {0.25f, 0.25f, 2e-4f, 1.0f / 512};

bool OnTrack(const Track& t, int ahead, const Layer& l) {
  const float now[Track::kChannels] = {l.x, l.y, l.scale, l.opacity};
  for (int c = 0; c < Track::kChannels; ++c) {
    if (!(std::fabs(t.keys[ahead][c] - now[c]) <= kNear[c])) return false;
  }
  return true;
}

}  // namespace

Track LayerTracks::Plot(const Layer& l, const Declared& d) {
  Track t;
  const SlideLeft& slide = d.slide;
  // A piece that slides as its routine changes it goes on two curves: its track ends where the
  // slide does, and the routine's plan goes on along a track of its own.
  t.frames = std::min(Track::kMostFrames, slide.frames > 0 ? slide.frames : d.left);
  const FrameNo gone = MotionTracker::kSlideFrames - slide.frames;
  const float start = MotionTracker::SlideGone(gone);
  // The picture's corner stands off the object's centre by its scale times a fixed offset, so a
  // piece that grows or shrinks moves its corner too.
  const float cx = l.command.x, cy = l.command.y;
  float i = d.i, steps = 0;  // the sum of the plan's i over the frames gone
  for (int k = 0; k <= t.frames; ++k) {
    if (k > 0 && k <= d.left) {
      i += d.step;
      steps += i;
    }
    const float part =
        slide.frames > 0 && start < 1
            ? (MotionTracker::SlideGone(gone + std::min(k, slide.frames)) - start) / (1 - start)
            : 0;
    const float grown = 1 + d.grow * steps;
    t.keys[k][Track::kX] = cx + slide.dx * part + (l.x - cx) * grown;
    t.keys[k][Track::kY] = cy + slide.dy * part + d.drop * steps + (l.y - cy) * grown;
    t.keys[k][Track::kScale] = l.scale * grown;
    t.keys[k][Track::kOpacity] = d.fades && d.i > 0 ? l.opacity * std::max(0.0f, i) / d.i : l.opacity;
  }
  if (slide.frames > 0 && d.left == 0) {
    // The slide's ease-out, 1 - (1 - t)^3: any last part of it is the same curve again.
    t.eased = true;
    t.y1 = t.y2 = 1;
  } else if (slide.frames == 0 && t.frames == d.left) {
    // The plan moves every channel of the transform by the sum of i over the frames gone,
    // n i + step n (n + 1) / 2 after n frames: as a share of the whole, a1 t + a2 t^2.
    const double n = t.frames, whole = n * d.i + d.step * n * (n + 1) / 2;
    if (whole != 0) {
      const double a1 = n * (d.i + d.step / 2) / whole, a2 = n * n * d.step / 2 / whole;
      t.eased = true;
      t.y1 = static_cast<float>(a1 / 3);
      t.y2 = static_cast<float>((a2 + 2 * a1) / 3);
    }
  }
  return t;
}

LayerTracks::Step LayerTracks::Follow(const Layer& layer, const Declared* declared, bool rest) {
  auto it =
      std::find_if(layers_.begin(), layers_.end(), [&](const Followed& f) { return f.key == layer.key; });
  const bool seen = it != layers_.end();
  Followed& f = seen ? *it : layers_.emplace_back();
  const bool restacked = seen && f.z != layer.z;
  f.key = layer.key;
  f.z = layer.z;
  f.followed = true;
  const bool animated = f.animated;
  f.animated = false;
  // Resting, every layer stands where its style puts it.
  if (rest) return animated || layer.moved ? Step::Place : Step::Keep;

  // On its track, or holding where the track ended.
  if (animated) {
    const auto ahead = static_cast<int>(std::min<FrameNo>(frame_ - f.from, f.track.frames));
    if (OnTrack(f.track, ahead, layer)) {
      f.animated = true;
      return restacked ? Step::Restack : Step::Keep;
    }
  }
  if (declared != nullptr && (declared->slide.frames > 0 || declared->left > 0)) {
    f.track = track_ = Plot(layer, *declared);
    f.from = frame_;
    f.animated = true;
    return Step::Start;
  }
  return animated || layer.moved ? Step::Place : Step::Keep;
}

void LayerTracks::EndFrame() {
  std::erase_if(layers_, [](const Followed& f) { return !f.followed; });
  for (Followed& f : layers_) f.followed = false;
}

bool LayerTracks::running() const {
  return std::any_of(layers_.begin(), layers_.end(),
                     [this](const Followed& f) { return f.animated && frame_ < f.from + f.track.frames; });
}

bool LayerTracks::animating() const {
  return std::any_of(layers_.begin(), layers_.end(), [](const Followed& f) { return f.animated; });
}

}  // namespace vintrel
