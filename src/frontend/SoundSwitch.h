#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/render/Components.h"

namespace vintrel {

// The menu's sound button: switches the feedback's sounds and vibration together, kept in the
// settings under "sound", and shows which way it is, on its picture and in its name.
class SoundSwitch final : public BehaviourBase<SoundSwitch> {
 public:
  ScreenImage* icon = nullptr;
  Button* button = nullptr;
  Icon on;
  Icon off;
  Color onColor;
  Color offColor;

  void Start() override { Show(); }
  void OnSoundSwitch();

 private:
  void Show();
};

}  // namespace vintrel
