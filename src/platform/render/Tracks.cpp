#include "platform/render/Tracks.h"

#include <algorithm>
#include <cmath>

namespace vintrel {

namespace {

// Off by less than this, a placement is on its track: a quarter of a window pixel (the draw list's
// float pixels, a thousand or so, bend a curve fitted to three of them by about that much over a
// track's length), a scale that moves a picture's edge as little, an opacity step the eye cannot
// tell.
constexpr double kNear[Track::kChannels] = {0.25, 0.25, 2e-4, 1.0 / 512};

}  // namespace

bool LayerTracks::Near(const Track& t, int ahead, const Sample& s) {
  for (int i = 0; i < Track::kChannels; ++i) {
    if (!(std::fabs(t.channels[i].After(ahead) - s.at[i]) <= kNear[i])) return false;
  }
  return true;
}

Track LayerTracks::Fit(const Sample* latest) {
  Track t;
  for (int i = 0; i < Track::kChannels; ++i) {
    const float a = latest[0].at[i], b = latest[1].at[i], c = latest[2].at[i];
    t.channels[i] = {a, a - b, a - 2 * b + c};
  }
  t.frames = kAhead;
  return t;
}

LayerTracks::Step LayerTracks::Follow(const Layer& layer) {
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

  // The stacking order is no part of a track: it changes when a layer below goes.
  const bool restacked = f.count > 1 && now.z != s[1].z;
  if (f.tracked) {
    const FrameNo ahead = frame_ - f.trackFrom;
    const bool on = ahead <= f.track.frames && Near(f.track, static_cast<int>(ahead), now);
    if (on && ahead < f.track.frames) return restacked ? Step::Restack : Step::Keep;
    // Off its track, or at its end: placed as it is, unless a new one follows on.
    f.tracked = false;
    if (!on) return Step::Place;
  }
  // Four frames in a row on one curve, and moving: the fourth confirms what the first three tell.
  bool inRow = f.count == 4;
  for (int i = 1; i < 4; ++i) inRow = inRow && s[i].frame + i == frame_;
  if (inRow) {
    const Track t = Fit(s + 1);
    bool moving = false;
    for (const Track::Channel& c : t.channels) moving = moving || c.step != 0;
    if (moving && Near(t, 1, now)) {
      f.tracked = true;
      f.trackFrom = frame_;
      f.track = track_ = Fit(s);
      return Step::Start;
    }
  }
  return layer.moved ? Step::Place : Step::Keep;
}

void LayerTracks::EndFrame() {
  std::erase_if(layers_, [](const Followed& f) { return !f.followed; });
  for (Followed& f : layers_) f.followed = false;
}

bool LayerTracks::running() const {
  return std::any_of(layers_.begin(), layers_.end(), [](const Followed& f) { return f.tracked; });
}

}  // namespace vintrel
