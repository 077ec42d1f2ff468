#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/PaintDiff.h"

namespace vintrel {

// One command of a frame drawn apart from the canvas, as a picture that the browser's compositor
// places, scales and fades: while a circle slides, pops up or shrinks, or a marker rises and
// fades, the picture is drawn once and only its placement changes from frame to frame.
struct Layer {
  std::uint64_t key = 0;
  // Stacking order among layers, bottom first; all lie above the canvas. A layer keeps its number
  // while the order allows: one that goes or comes below it changes nothing of it.
  int z = 0;
  std::size_t at = 0;    // the command's place in the frame's list
  bool redraw = false;   // the picture is drawn anew this frame, from `command`
  DrawCommand command;   // this frame's command (its text lives as long as the frame's list)
  PixelRect box;         // the window pixels the picture covers at its own size
  float resolution = 1;  // picture pixels per window pixel
  int pictureWidth = 0, pictureHeight = 0;
  float x = 0, y = 0;  // where the picture's top left lands this frame, window pixels
  float scale = 1;     // window pixels per picture pixel this frame
  float opacity = 1;
  bool moved = false;  // placed otherwise than last frame, or drawn anew
};

// Splits each frame's draw list into what the canvas paints (the base) and layers. What changes
// from one frame to the next floats as a layer, and stays up while its picture can stand for it:
// a circle that slid is a layer when the next move slides it again, which then paints nothing on
// the canvas. When the loop is about to rest, a picture that is scaled or faded is drawn anew
// where it stands and every picture is put on whole pixels, so a resting screen shows what a
// whole repaint draws, but for a piece that slid by a fraction of a pixel, which stands less than
// half a pixel off. A command floats only where nothing painted on the canvas after it overlaps
// it, so the stacking stays that of the list.
class LayerPlan {
 public:
  static constexpr int kMostLayers = 64;
  // A frame with more new commands than this is a new screen, not a piece appearing.
  static constexpr int kNewAtOnce = 8;

  // Splits `list` for a width x height window; `rest`: the loop is about to rest, every layer's
  // picture shows at its own size, on whole pixels.
  void Update(const DrawList& list, int width, int height, bool rest);
  // The commands the canvas paints; their texts are the listed frame's, valid while it is.
  const DrawList& base() const { return base_; }
  // What each of the base's commands reaches; empty for one that draws nothing.
  const std::vector<PixelRect>& baseBounds() const { return baseBounds_; }
  const std::vector<Layer>& layers() const { return layers_; }
  // Keys of the layers of the last frame that this one no longer has.
  const std::vector<std::uint64_t>& dropped() const { return dropped_; }
  // Nothing floats until the next frame, which starts afresh.
  void Forget();

 private:
  // A command as last drawn, with its own copy of the text.
  struct Shot {
    DrawCommand command;
    std::string text;
  };
  struct Placement {
    int z = 0;
    float x = 0, y = 0, scale = 0, opacity = 0;
    bool operator==(const Placement&) const = default;
  };
  // A command of last frame, by its key.
  struct Kept {
    std::uint64_t key = 0;
    Shot last;
    bool floating = false;
    Placement placed;  // while floating
    Shot picture;      // what the layer's picture shows, while floating
    PixelRect box;
    float resolution = 1;
  };
  enum class Change { New, Same, Changed };

  static Shot ShotOf(const DrawCommand& c);
  // The stacking numbers of this frame's layers (`floats`), from last frame's (`stack`, where
  // `was` floating), in place.
  static void Restack(const std::vector<std::uint8_t>& floats, const std::vector<std::uint8_t>& was,
                      std::vector<int>& stack);
  void Place(const DrawList& list, std::vector<std::uint8_t>& floats) const;

  const Kept* Find(std::uint64_t key);

  std::vector<Kept> kept_;  // last frame's, in its order
  std::vector<Kept> next_;
  std::size_t hint_ = 0;  // where Find looks first
  std::vector<int> ordinals_;
  std::vector<std::uint64_t> keys_;
  std::vector<Change> changes_;
  std::vector<std::uint8_t> candidates_;
  std::vector<PixelRect> bounds_;
  DrawList base_;
  std::vector<PixelRect> baseBounds_;
  std::vector<Layer> layers_;
  std::vector<std::uint64_t> dropped_;
  int width_ = 0, height_ = 0;
};

}  // namespace vintrel
