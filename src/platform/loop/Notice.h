#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/FrameClock.h"

namespace vintrel {

struct DrawList;

// The short message every front end shows over the scene for a moment ("Link copied", the store
// page being opened, scores that cannot be kept). It counts logic frames, so it lasts as long at
// 60 Hz as at 120 Hz, and the frame driver adds it to the draw list the front end draws.
class Notice {
 public:
  static constexpr FrameNo kFrames = 150;     // 2.5 s
  static constexpr FrameNo kFadeFrames = 18;  // the last 0.3 s of them, fading out

  // Replaces any notice showing.
  void Show(std::string text);
  // One logic frame has passed.
  void LogicFrame();
  // Shown or fading: the loop must keep running frames. Once false the notice is off the draw list.
  bool showing() const { return left_ > 0; }
  const std::string& text() const { return text_; }
  // 1 while the notice shows, falling to 0 over its last kFadeFrames.
  float Opacity() const;
  // Adds the notice (nothing once it has faded) on top of the draw list of a width x height screen.
  void AppendTo(DrawList& list, float width, float height) const;
  // Told each notice's text as it begins to show: an announcement for the screen reader, or a
  // wake-up for a loop at rest, as the notice may come outside any input (an answer of the
  // clipboard, storage refused).
  void SetShown(std::function<void(const std::string&)> shown) { shown_ = std::move(shown); }

 private:
  std::string text_;
  FrameNo left_ = 0;
  std::function<void(const std::string&)> shown_;
};

// Breaks `text` into lines of at most `maxChars` bytes, after a '/', '?', '&' or at a space (which
// goes), so a long link reads in pieces; a piece with no break in it is cut where it must be.
// Existing line breaks stay.
std::string WrapLines(std::string_view text, std::size_t maxChars);

// Appends a notice of `text` at `opacity` to the draw list of a width x height screen: a rounded
// dark box with light text, low on the screen just above the scenes' bottom buttons, or the nearest
// place from there where it covers no text and no cell of what the list already holds.
void AppendNotice(std::string_view text, float opacity, float width, float height, DrawList& list);

}  // namespace vintrel
