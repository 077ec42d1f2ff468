#include "BackAction.h"

#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"

namespace vintrel {

InputRouter::Back DesktopBack(Engine& engine) {
  const Scene* scene = engine.scene();
  if (scene == nullptr) return {};
  if (scene->name() == "Game") return {FindButton(*scene, "Home"), {}};
  // The tutorial has no button back to the menu.
  if (scene->name() == "Tut") return {nullptr, "Menu"};
  return {FindButton(*scene, "OnExitHelp"), {}};
}

}  // namespace vintrel
