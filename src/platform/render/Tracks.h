#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/FrameClock.h"
#include "platform/render/Layers.h"

namespace vintrel {

// A layer's placement and how it changes from one logic frame to the next, and how that change
// changes: what a compositor animation needs to go on placing the layer without the page.
struct Track {
  struct Channel {
    float at = 0, step = 0, bend = 0;  // value, first and second difference per logic frame
    double After(int ahead) const { return at + ahead * (step + (ahead + 1) / 2.0 * bend); }
  };
  enum { kX, kY, kScale, kOpacity, kChannels };
  // Twelve floats for the page, in this order.
  Channel channels[kChannels];
  int frames = 0;  // how many logic frames it runs ahead
};

// Layers that move at a steady pace (a marker rising and fading, a circle growing) are handed to
// the browser's compositor as an animation of their coming placements, so that frames in which
// nothing else changes need not touch the page at all. The game still runs every logic frame: a
// placement off its track (the growth stopped, the marker switched off) ends the track and is
// written as usual. A track starts only after four frames on one curve, which a slide's ease never
// gives. Tracks are short: the curve is fitted to float pixels, whose rounding bends it a little.
class LayerTracks {
 public:
  static constexpr int kAhead = 30;  // half a second of logic frames

  enum class Step {
    Keep,     // nothing to write: still, or where its track puts it
    Place,    // write this frame's placement (it ends a track that was running)
    Start,    // start track() for it, from this frame's placement and stacking order
    Restack,  // on its track, in another stacking order: write only that
  };

  // Before the layers of a drawn frame: `due` logic frames ran since the last one.
  void Advance(int due) { frame_ += due; }
  // The step for one of this frame's layers, in the plan's order; after Start, track() holds it.
  Step Follow(const Layer& layer);
  const Track& track() const { return track_; }
  // Layers of the last frame that this one has not followed (dropped or sunk) lose their tracks.
  void EndFrame();
  // Some track is running.
  bool running() const;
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
    FrameNo trackFrom = 0;
    Track track;
    bool followed = false;  // in this frame
  };
  static bool Near(const Track& t, int ahead, const Sample& s);
  // The curve through the samples from `latest` on, three of them.
  static Track Fit(const Sample* latest);

  std::vector<Followed> layers_;
  Track track_;
  FrameNo frame_ = 0;
};

}  // namespace vintrel
