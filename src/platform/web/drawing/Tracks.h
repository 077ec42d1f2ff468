#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/FrameClock.h"
#include "platform/web/drawing/Declared.h"
#include "platform/web/drawing/Layers.h"

namespace vintrel {

// A layer's placements at the coming logic frames: what a compositor animation needs to go on
// placing the layer without the page.
struct Track {
  enum { kX, kY, kScale, kOpacity, kChannels };
  static constexpr int kMostFrames = 60;  // a second of logic frames
  // Where it stands `ahead` logic frames from the frame the track starts in.
  float keys[kMostFrames + 1][kChannels] = {};
  int frames = 0;  // how many logic frames it runs ahead
  // A slide alone or a routine's plan alone takes the transform along one curve of time from the
  // first key to the last, cubic-bezier(1/3, y1, 2/3, y2) (time runs evenly, the way goes as the
  // declaration says), and the opacity straight: two keyframes each are the whole track. Otherwise
  // the keys are played a logic frame apart.
  bool eased = false;
  float y1 = 0, y2 = 0;
};

// Layers whose motion the game declares (a piece sliding, a circle growing or shrinking, a marker
// rising and fading) are handed to the browser's compositor as an animation of their coming
// placements, so that frames in which nothing else changes need not touch the page at all. The
// game still runs every logic frame, and each one is checked against the track: a placement off
// it (the motion was cut short, or another began) ends the track and is written as usual. A
// track that ends holds its last placement until the layer moves again or the loop rests (an
// animation that ends costs the browser frames of its own, one that is cancelled does not).
class LayerTracks {
 public:
  enum class Step {
    Keep,     // nothing to write: still, or where its track puts it
    Place,    // write this frame's placement (it ends a track that was running)
    Start,    // start track() for it, from this frame's placement and stacking order
    Restack,  // on its track, in another stacking order: write only that
  };

  // The placements `layer` goes through as `declared` says, from this frame on.
  static Track Plot(const Layer& layer, const Declared& declared);

  // Before the layers of a drawn frame: `due` logic frames ran since the last one.
  void Advance(int due) { frame_ += due; }
  // The step for one of this frame's layers, given what the game declares of its object (null:
  // nothing); after Start, track() holds it. `rest`: the loop rests after this frame, and no
  // animation may outlive it.
  Step Follow(const Layer& layer, const Declared* declared, bool rest = false);
  const Track& track() const { return track_; }
  // Layers that this frame did not follow (dropped, or sunk into the canvas) lose their tracks.
  void EndFrame();
  // Some track still moves its layer: its logic frames must go on running to check it.
  bool running() const;
  // Some layer stands where an animation put it (one running, or one that ended and holds its
  // last placement): it must be placed before the animations stop.
  bool animating() const;
  // No tracks (the page lost its layers, or they were stopped).
  void Clear() { layers_.clear(); }

 private:
  struct Followed {
    std::uint64_t key = 0;
    int z = 0;
    bool animated = false;  // an animation places it, running or ended
    FrameNo from = 0;       // the frame its track starts in
    Track track;
    bool followed = false;  // in this frame
  };
  std::vector<Followed> layers_;
  Track track_;
  FrameNo frame_ = 0;
};

}  // namespace vintrel
