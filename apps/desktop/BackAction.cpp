#include "BackAction.h"

#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"

namespace vintrel {

bool DesktopBack(Engine& engine) {
  const Scene* scene = engine.scene();
  if (scene == nullptr) return false;
  if (scene->name() == "Game") {
    if (Button* home = FindButton(*scene, "Home")) {
      home->Press();
      return true;
    }
    return false;
  }
  if (scene->name() == "Tut") {
    engine.RequestScene("Menu");
    return true;
  }
  if (Button* close = FindButton(*scene, "OnExitHelp")) {
    close->Press();
    return true;
  }
  return false;
}

}  // namespace vintrel
