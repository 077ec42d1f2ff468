#pragma once

namespace vintrel {

class GameObject;
class Scene;

// The menu's Continue buttons, one beside each grid button, on `panel`; from the extra id range,
// so that every other object keeps its id. Each shows only while its grid has a kept game.
void AddContinueButtons(Scene& scene, GameObject& panel);

}  // namespace vintrel
