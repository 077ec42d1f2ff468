#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/loop/FrameDriver.h"
#include "platform/render/DrawList.h"

namespace vintrel {

// The short message the desktop shows over the scene (a copied link, the store page being
// opened), since the desktop has no share sheet or toast of its own. Times are milliseconds of a
// clock that the owner gives (SDL_GetTicks64 in the window).
class NoticeBoard final : public FrameOverlay {
 public:
  static constexpr std::uint64_t kShowMs = 2500;
  static constexpr std::uint64_t kFadeMs = 300;  // the end of the showing time, fading out

  explicit NoticeBoard(std::function<std::uint64_t()> clock) : clock_(std::move(clock)) {}

  // Replaces any notice showing.
  void Show(std::string text);
  bool Showing() const { return Opacity() > 0; }
  // 1 while the notice shows, falling to 0 over its last kFadeMs.
  float Opacity() const;
  const std::string& text() const { return text_; }
  bool Busy() const override { return Showing(); }
  void AppendTo(DrawList& list, float width, float height) const override;
  // Told each notice's text as it begins to show (the window title's announcement).
  void SetShown(std::function<void(const std::string&)> shown) { shownTo_ = std::move(shown); }

 private:
  std::function<std::uint64_t()> clock_;
  std::function<void(const std::string&)> shownTo_;
  std::string text_;
  std::uint64_t shownAt_ = 0;
  bool shown_ = false;
};

// Breaks `text` into lines of at most `maxChars` bytes, after a '/', '?', '&' or at a space (which
// goes), so a long link reads in pieces; a piece with no break in it is cut where it must be.
// Existing line breaks stay.
std::string WrapLines(std::string_view text, std::size_t maxChars);

// Appends the notice to a draw list of a width x height window: a rounded dark box with light
// text, low in the window just above the scenes' bottom buttons, or the nearest place from there
// where it covers no text and no cell of what the list already holds.
void AppendNotice(std::string_view text, float opacity, float width, float height, DrawList& list);

}  // namespace vintrel
