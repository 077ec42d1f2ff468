#pragma once
#include <string>

namespace vintrel {

struct DrawList;

// A draw list of a screen `height` pixels high as the driver's `picture` line: items in paint
// order, kinds "circle", "rect", "text" and "image", centres from the bottom left, the object's id.
std::string PictureJson(const DrawList& list, float height);

}  // namespace vintrel
