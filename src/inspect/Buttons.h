#pragma once
#include <string>

#include "platform/render/DrawList.h"

namespace vintrel {

class Scene;

// The scene's active buttons where a player would tap them, as a JSON array of {operation, name,
// x, y, w, h}: centres and sizes on a width x height pixel screen of `pointScale` pixels a point,
// from its top left, multiplied by `scale` (a page's CSS pixels per pixel), the scene laid out
// inside `safe`. No scene: none.
std::string ButtonsJson(const Scene* scene, float width, float height, float pointScale, double scale,
                        SafeInsets safe = {});

}  // namespace vintrel
