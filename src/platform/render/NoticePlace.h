#pragma once
#include "platform/engine/Math.h"

namespace vintrel {

struct DrawList;

// Where a notice box of `size` pixels goes over a drawn scene of width x height pixels (y down):
// on the middle line, as near its usual height `preferredY` as it can be while covering no text,
// circle or small shape (a cell, a button) of the scene. Large layers (a dimmed screen, a card,
// the board's frame) may lie under it. Where the whole box fits nowhere it is made smaller (its
// text too), down to half; on a screen with no free spot even then it keeps `preferredY`.
struct NoticeSpot {
  Vec2 centre;
  float scale = 1;  // of the box and its text
};
NoticeSpot PlaceNotice(const DrawList& scene, Vec2 size, float width, float height, float preferredY);

}  // namespace vintrel
