/*
 * Ties each scene's name to the function that builds it.
 */
#include "platform/engine/Engine.h"
#include "scenes/Scenes.h"

namespace vintrel {

void RegisterScenes(Engine& engine) {
  engine.RegisterScene("Menu", BuildMenuScene);
  engine.RegisterScene("Game", BuildGameScene);
  engine.RegisterScene("Tut", BuildTutScene);
}

}  // namespace vintrel
