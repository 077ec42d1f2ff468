#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/render/Components.h"

namespace vintrel {

class Scene;

// The menu's sound button: switches the feedback's sounds and vibration together, kept in the
// settings under "sound", and shows which way it is.
class SoundSwitch final : public BehaviourBase<SoundSwitch> {
 public:
  ScreenImage* icon = nullptr;
  Picture on;
  Picture off;
  Color onColor;
  Color offColor;

  void Start() override { Show(); }
  void OnSoundSwitch();

 private:
  void Show();
};

// The menu's sound button, top left across from the rules button, on `panel`. Its object's id
// comes from the added range (Scene::CreateAdded): the menu's other objects keep theirs.
void BuildSoundButton(Scene& scene, GameObject& panel);

}  // namespace vintrel
