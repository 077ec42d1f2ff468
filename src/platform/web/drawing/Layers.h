#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/web/drawing/Declared.h"
#include "platform/web/drawing/PaintDiff.h"

namespace vintrel {

// One object of a frame (a circle and its number, a marker, a button) drawn apart from the canvas,
// as a picture that the browser's compositor places, scales and fades: while a circle slides,
// pops up or shrinks, or a marker rises and fades, the picture is drawn once and only its
// placement changes from frame to frame.
struct Layer {
  std::uint64_t key = 0;
  // Stacking order among layers, bottom first; all lie above the canvas. A layer keeps its number
  // while the order allows: one that goes or comes below it changes nothing of it.
  int z = 0;
  std::size_t at = 0;   // the place of the object's first command in the frame's list
  bool redraw = false;  // the picture is drawn anew this frame, from `picture`
  DrawCommand command;  // the object's first command this frame (its text lives as long as the list)
  // The object's commands as the picture shows them, valid until the plan's next update.
  std::span<const DrawCommand> picture;
  PixelRect box;         // the window pixels the picture covers at its own size
  float resolution = 1;  // picture pixels per window pixel
  int pictureWidth = 0, pictureHeight = 0;
  float x = 0, y = 0;  // where the picture's top left lands this frame, window pixels
  float scale = 1;     // window pixels per picture pixel this frame
  float opacity = 1;
  bool moved = false;  // placed otherwise than last frame, or drawn anew
};

// Splits each frame's draw list into what the canvas paints (the base) and layers, an object's
// commands together (a circle's number moves with it: one picture, one animation). What changes
// from one frame to the next floats as a layer, and stays up while its picture can stand for it:
// a circle that slid is a layer when the next move slides it again, which then paints nothing on
// the canvas. A sliding piece is pictured where it lands. When the loop is about to rest, a
// picture that is scaled or faded is drawn anew where it stands and every picture is put on whole
// pixels, so a resting screen shows what a whole repaint draws, but for a piece pictured before
// an earlier slide, which stands less than half a pixel off. A layer floats only where nothing
// painted on the canvas after it overlaps it, so the stacking stays that of the list; an object
// that another's command drawn between its own overlaps floats as its commands that frame, and
// one that fades from then on (faded as one picture, its parts would not show through each other
// as painting shows them).
class LayerPlan {
 public:
  static constexpr int kMostLayers = 64;
  // A frame with more new commands than this is a new screen, not a piece appearing.
  static constexpr int kNewAtOnce = 8;

  // Splits `list` for a width x height window, given what the game declares of its motion (a
  // sliding piece is pictured where it lands); `rest`: the loop is about to rest, every layer's
  // picture shows at its own size, on whole pixels.
  void Update(const DrawList& list, std::span<const Declared> declared, int width, int height, bool rest);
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
  struct Placement {
    int z = 0;
    float x = 0, y = 0, scale = 0, opacity = 0;
    bool operator==(const Placement&) const = default;
  };
  // What last frame pictured as one (an object, or one command of an object split apart), by its
  // key; its commands keep their own texts.
  struct Remembered {
    std::uint64_t key = 0;
    DrawList last;
    bool floating = false;
    bool splits = false;  // an object that faded: its commands float apart from the next frame on
    Placement placed;     // while floating
    DrawList picture;     // what the layer's picture shows, while floating
    PixelRect box;
    float resolution = 1;
  };
  enum class Change { New, Same, Changed };
  // The commands of one object in this frame, or one of them.
  struct Unit {
    std::size_t first = 0, last = 0;
    int count = 0;
    std::uint64_t key = 0;
    PixelRect bounds;  // what they all reach
    Change change = Change::New;
    bool was = false;  // floating last frame
    int z = 0;         // last frame's stacking number
    bool candidate = false;
    bool floats = false;
    bool crossed = false;          // another's command between its own overlaps it
    bool faded = false;            // a command of an object that faded, floating apart for good
    Remembered* before = nullptr;  // last frame's, if it had the object
  };

  // Which units float this frame: matched with last frame's, then chosen where nothing painted
  // after them overlaps them (`fresh`: a new window size, nothing floats).
  void Decide(const DrawList& list, bool fresh);
  // The layer of floating unit `g` at stacking number `z`, given what the game declares of its
  // object's motion, from and into what `k` remembers of it.
  void Float(const DrawList& list, const Unit& g, int z, const Declared* declared, bool rest, Remembered& k);
  // What is pictured as one, in `units_`: each object's commands, or each of them.
  void Gather(const DrawList& list, std::span<const Declared> declared);
  // The object of unit `at` as one unit a command.
  void Split(const DrawList& list, std::size_t at);
  // Which of last frame's the unit is, and how it changed; `arrivals` counts new commands.
  void Match(const DrawList& list, Unit& g, int& arrivals);
  void Consider(const DrawList& list, Unit& g, int arrivals) const;
  // A copy of the unit's commands, into `out`.
  void Copy(const DrawList& list, const Unit& g, DrawList& out) const;
  // Whether the unit is the picture `p` scaled by some factor (set in `scale`), moved and faded
  // alike: only then can the picture stand for it.
  bool LooksLike(const DrawList& p, const DrawList& list, const Unit& g, float& scale) const;
  // The stacking numbers of this frame's layers (`floats`), from last frame's (`stack`, where
  // `was` floating), in place.
  static void Restack(const std::vector<std::uint8_t>& floats, const std::vector<std::uint8_t>& was,
                      std::vector<int>& stack);
  void ChooseFloating(const DrawList& list);

  Remembered* Find(std::uint64_t key);

  std::vector<Remembered> remembered_;  // last frame's, in its order
  std::vector<Remembered> next_;
  std::size_t hint_ = 0;               // where Find looks first
  std::vector<int> unitOf_;            // each command's unit, -1 for none
  std::vector<std::size_t> nextPart_;  // the object's next command, or the list's size
  std::vector<Unit> units_;
  std::vector<PixelRect> bounds_;
  DrawList base_;
  std::vector<PixelRect> baseBounds_;
  std::vector<Layer> layers_;
  std::vector<std::uint64_t> dropped_;
  int width_ = 0, height_ = 0;
};

}  // namespace vintrel
