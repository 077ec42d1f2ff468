#pragma once
#include <array>
#include <cstddef>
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
  // Colours of the card in the dark theme (as built) and in the light one, set as the card opens
  // in the theme chosen then.
  struct Tint {
    Color* color;
    Color dark;
    Color light;
  };
  std::array<Tint, 4> tints{};
  std::size_t tintCount = 0;
  void Open();
};

// Builds the card's parts, switched off, and hands them to the menu and to `overlay`.
void BuildHelpOverlay(Scene& scene, MenuController& menu, HelpOverlay& overlay);
// What the card gained for its feel, from the extra id range: a tap beside it closes it, and it
// follows the theme.
void AddHelpCardFeel(Scene& scene, MenuController& menu, HelpOverlay& overlay);

}  // namespace vintrel
