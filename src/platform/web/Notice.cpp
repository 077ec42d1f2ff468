/*
 * Counts a message down in logic frames and appends it to a finished draw list as a rounded card
 * with its text on top. Show starts the count, Advance takes one frame off, and AppendTo reads
 * what is left to find the opacity, changing nothing in the notice itself. A copy's result arrives
 * later through the exported function, which goes through Show like any other message.
 */
#include "platform/web/Notice.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/NoticePlace.h"

namespace vintrel {

namespace {
constexpr float kFadeFrames = 12;
constexpr Color kCard{0.16f, 0.17f, 0.21f, 1};
constexpr Color kInk{0.945f, 0.945f, 0.96f, 1};
}  // namespace

// A second call while one shows replaces the text and restarts the count, fade-in included. Text
// and count are set before the callbacks run, so both find the notice already showing.
void Notice::Show(std::string text) {
  text_ = std::move(text);
  left_ = kFrames;
  if (shown_) shown_(text_);
  if (wake_) wake_();
}

void Notice::Advance() {
  if (left_ > 0) --left_;
}

void Notice::AppendTo(DrawList& list, float width, float height) const {
  if (left_ <= 0) return;
  const float shown = static_cast<float>(kFrames - left_ + 1);
  // The smaller of frames shown and frames left makes both ramps: with 96 left, shown is 1 and
  // fade 1/12; from 85 down to 12 left it is 1; with 1 left it is 1/12 again.
  const float fade = std::clamp(std::min(shown, static_cast<float>(left_)) / kFadeFrames, 0.0f, 1.0f);
  // Placed on the reference canvas like the scenes' own elements, above the bottom buttons, unless
  // it would hide some of the scene there.
  const ScreenMapping m(width, height, 1);
  ScreenRect rect;
  rect.anchor = {0.5f, 0};
  rect.offset = {0, 420};
  rect.size = {780, 130};
  Vec2 centre, size;
  m.Place(rect, centre, size);
  // Asked before the card is appended, so the list still holds only the scene.
  const NoticeSpot spot = PlaceNotice(list, size, width, height, centre.y);
  centre = spot.centre;
  size = {size.x * spot.scale, size.y * spot.scale};

  DrawCommand card;
  card.kind = DrawCommand::Kind::RoundRect;
  card.color = kCard;
  card.color.a *= fade;
  card.x = centre.x;
  card.y = centre.y;
  card.w = size.x;
  card.h = size.y;
  card.radius = size.y / 2;
  list.commands.push_back(card);

  DrawCommand text;
  text.kind = DrawCommand::Kind::Text;
  text.color = kInk;
  text.color.a *= fade;
  text.x = centre.x;
  text.y = centre.y;
  text.w = size.x;
  text.h = size.y;
  text.text = list.Keep(text_);
  text.fontSize = 50 * m.canvasScale() * spot.scale;
  list.commands.push_back(std::move(text));
}

}  // namespace vintrel

// The clipboard answers after the share call has returned.
extern "C" EMSCRIPTEN_KEEPALIVE void vintrel_web_copied(vintrel::Notice* notice, int copied) {
  notice->Show(copied != 0 ? "Link copied" : "Could not copy the link");
}
