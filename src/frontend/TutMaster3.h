#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Components.h"

namespace vintrel {

// The two tutorial pages and the button that leads through them.
class TutMaster3 final : public BehaviourBase<TutMaster3> {
 public:
  GameObject* Scene1 = nullptr;
  GameObject* Scene2 = nullptr;
  Button* nextBt = nullptr;
  bool Isnext = false;

  void Start() override;
  void NextScene();
};

}  // namespace vintrel
