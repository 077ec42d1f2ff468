#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/FrameClock.h"
#include "platform/render/Layers.h"

namespace vintrel {

// A layer's placements at the coming logic frames: what a compositor animation needs to go on
// placing the layer without the page.
struct Track {
  enum { kX, kY, kScale, kOpacity, kChannels };
  static constexpr int kMostFrames = 90;  // a second and a half of logic frames
  // Where it stands `ahead` logic frames from the frame the track starts in, kChannels floats
  // each, for the page.
  float keys[kMostFrames + 1][kChannels] = {};
  int frames = 0;  // how many logic frames it runs ahead
};

// Layers that move at a steady pace (a marker rising and fading, a circle growing) are handed to
// the browser's compositor as an animation of their coming placements, so that frames in which
// nothing else changes need not touch the page at all. The game still runs every logic frame: a
// placement off its track (the growth stopped, the marker switched off) ends the track and is
// written as usual. Such a track starts after three frames on one curve and runs a second ahead:
// the curve is fitted to float pixels, whose rounding bends it by up to a quarter of a pixel over
// that. A piece that slides says where it
// lands (DrawCommand::slide): its track starts with the slide and then holds it where it landed
// until the piece moves again or the loop rests (an animation that ends costs the browser frames
// of its own, one that is cancelled does not).
class LayerTracks {
 public:
  static constexpr int kAhead = 60;  // a second of logic frames

  enum class Step {
    Keep,     // nothing to write: still, or where its track puts it
    Place,    // write this frame's placement (it ends a track that was running)
    Start,    // start track() for it, from this frame's placement and stacking order
    Restack,  // on its track, in another stacking order: write only that
  };

  // Before the layers of a drawn frame: `due` logic frames ran since the last one.
  void Advance(int due) { frame_ += due; }
  // The step for one of this frame's layers, in the plan's order; after Start, track() holds it.
  // `rest`: the loop rests after this frame, and no animation may outlive it.
  Step Follow(const Layer& layer, bool rest = false);
  const Track& track() const { return track_; }
  // Layers of the last frame that this one has not followed (dropped or sunk) lose their tracks.
  void EndFrame();
  // Some track is moving its layer: logic frames must be drawn to confirm it.
  bool running() const;
  // Logic frames, from one to `most`, that may pass before the next drawn frame: a track's last
  // two frames and the one it ends in are each drawn, so that a curve can go on along a new one
  // (which starts from three frames in a row).
  int FramesBeforeEnd(int most) const;
  // Some layer stands where an animation put it (one running, or one that ended on its last
  // placement and holds it): it must be placed before the animations stop.
  bool animating() const;
  // No history and no tracks (the page lost its layers, or the tracks were stopped).
  void Clear() { layers_.clear(); }

 private:
  struct Sample {
    FrameNo frame = 0;
    float at[Track::kChannels] = {};
    int z = 0;
  };
  struct Followed {
    std::uint64_t key = 0;
    Sample seen[4];  // the latest first
    int count = 0;
    bool tracked = false;
    bool animated = false;  // an animation places it, running or ended
    FrameNo trackFrom = 0;
    FrameNo stillFrom = 0;  // where its track stops moving it
    bool strayed = false;   // it left a track and has not stood still since
    Track track;
    bool followed = false;  // in this frame
  };
  static bool Near(const Track& t, int ahead, const Sample& s, double slack = 1);
  // The curve through the samples from `latest` on, three of them.
  static Track Fit(const Sample* latest);
  // The rest of the layer's slide from `now`, then standing where it lands; its scale and opacity
  // those of `sizes`, if given, else as they are now.
  static Track Slide(const Sample& now, const Layer& layer, const Track* sizes);

  std::vector<Followed> layers_;
  Track track_;
  FrameNo frame_ = 0;
};

}  // namespace vintrel
