#pragma once
#include <string_view>

#include "board/Masters.h"
#include "platform/engine/Scene.h"

namespace vintrel {

// Calls `f(board, className)` for the running board controller (the one switched on) of the
// scene; false when none runs.
template <class F>
bool VisitRunningBoard(const Scene& scene, F&& f) {
  for (const GameObject* o : scene.activeObjects()) {
    if (auto* b = o->GetComponent<Master3>()) return f(*b, std::string_view("Master3")), true;
    if (auto* b = o->GetComponent<Master4>()) return f(*b, std::string_view("Master4")), true;
    if (auto* b = o->GetComponent<Master5>()) return f(*b, std::string_view("Master5")), true;
  }
  return false;
}

}  // namespace vintrel
