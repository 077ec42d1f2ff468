#include "frontend/BackAction.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/DrawList.h"

namespace vintrel {

namespace {
BackTarget PressOf(const Button* button) {
  return {button != nullptr && button->gameObject() != nullptr ? button->gameObject()->id() : 0, {}};
}
}  // namespace

BackTarget GameBack(const Scene& scene) {
  if (scene.name() == "Game") return PressOf(FindButton(scene, "Home"));
  // The tutorial has no button back to the menu.
  if (scene.name() == "Tut") return {0, "Menu"};
  return PressOf(FindButton(scene, "OnExitHelp"));
}

}  // namespace vintrel
