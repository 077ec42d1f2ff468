#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace vintrel {

class MenuController;
class Scene;

// Opens the menu's quick rules card; the menu's OnExitHelp closes it again.
class HelpOverlay final : public BehaviourBase<HelpOverlay> {
 public:
  std::vector<GameObject*> parts;  // in drawing order, the backdrop first
  GameObject* menuPanel = nullptr;
  void Open();
};

// Builds the card's parts, switched off, and hands them to the menu and to `overlay`.
void BuildHelpOverlay(Scene& scene, MenuController& menu, HelpOverlay& overlay);

}  // namespace vintrel
