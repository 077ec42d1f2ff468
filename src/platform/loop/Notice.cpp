#include "platform/loop/Notice.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/NoticePlace.h"

namespace vintrel {

namespace {
constexpr float kFontSize = 42;         // reference pixels of the 1080 x 1920 canvas
constexpr std::size_t kLineChars = 32;  // what fits a line of the box at that size
constexpr float kBottomGap = 300;       // reference pixels below the box: the scenes' bottom buttons
constexpr Color kBox{0.07f, 0.075f, 0.09f, 0.97f};  // nearly opaque: what is under it does not show through
constexpr Color kInk{0.96f, 0.96f, 0.97f, 1};
}  // namespace

void Notice::Show(std::string text) {
  text_ = std::move(text);
  left_ = kFrames;
  if (shown_) shown_(text_);
}

void Notice::LogicFrame() {
  if (left_ > 0) --left_;
}

float Notice::Opacity() const {
  return std::min(1.0f, static_cast<float>(left_) / static_cast<float>(kFadeFrames));
}

void Notice::AppendTo(DrawList& list, float width, float height) const {
  AppendNotice(text_, Opacity(), width, height, list);
}

std::string WrapLines(std::string_view text, std::size_t maxChars) {
  maxChars = std::max<std::size_t>(maxChars, 1);
  auto breaksAfter = [](char c) { return c == '/' || c == '?' || c == '&'; };
  auto trimmed = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find('\n', at);
    std::string_view line = trimmed(text.substr(at, end == text.npos ? text.npos : end - at));
    while (line.size() > maxChars) {
      // The last place within the limit where the line may end.
      std::size_t cut = 0;
      bool dropsSpace = false;
      for (std::size_t p = 1; p <= maxChars; ++p) {
        if (line[p] == ' ') {
          cut = p;
          dropsSpace = true;
        } else if (breaksAfter(line[p - 1])) {
          cut = p;
          dropsSpace = false;
        }
      }
      if (cut == 0) {
        cut = maxChars;
        // Never inside a UTF-8 sequence.
        while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
      }
      out.append(trimmed(line.substr(0, cut)));
      out += '\n';
      line = trimmed(line.substr(cut + (dropsSpace ? 1 : 0)));
    }
    out.append(line);
    if (end == text.npos) break;
    out += '\n';
    at = end + 1;
  }
  return out;
}

void AppendNotice(std::string_view text, float opacity, float width, float height, DrawList& list) {
  if (text.empty() || opacity <= 0) return;
  const float canvas = std::min(width / kCanvasWidth, height / kCanvasHeight);
  const std::string wrapped = WrapLines(text, kLineChars);
  const auto lines = static_cast<float>(std::count(wrapped.begin(), wrapped.end(), '\n') + 1);
  const Vec2 full{std::min(width * 0.9f, 980 * canvas), lines * kFontSize * canvas * 1.2f + 2 * 36 * canvas};
  // Usually just above the bottom buttons; moved (and made smaller) where it hides nothing of the
  // scene.
  const NoticeSpot spot = PlaceNotice(list, full, width, height, height - kBottomGap * canvas - full.y / 2);
  const float scale = canvas * spot.scale;
  const float pad = 36 * scale;

  DrawCommand box;
  box.kind = DrawCommand::Kind::RoundRect;
  box.color = kBox;
  box.color.a *= opacity;
  box.x = spot.centre.x;
  box.y = spot.centre.y;
  box.w = full.x * spot.scale;
  box.h = full.y * spot.scale;
  box.radius = std::min(28 * scale, box.h / 2);

  DrawCommand label;
  label.kind = DrawCommand::Kind::Text;
  label.color = kInk;
  label.color.a *= opacity;
  label.x = box.x;
  label.y = box.y;
  label.w = box.w - 2 * pad;
  label.h = box.h - pad;
  label.text = list.Keep(wrapped);
  label.fontSize = kFontSize * scale;
  list.commands.push_back(box);
  list.commands.push_back(label);
}

}  // namespace vintrel
