#pragma once
#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Components.h"

namespace vintrel {

// The menu's Continue buttons: one for each grid whose running game was kept, with its score;
// pressing it opens the game scene, which plays that game on.
class ContinueGame final : public BehaviourBase<ContinueGame> {
 public:
  // The buttons of grids 3, 4 and 5 (the grid table's order); each shows only while its grid has
  // a kept game.
  std::array<Button*, 3> buttons{};

  void Start() override;
  void Continue3();
  void Continue4();
  void Continue5();

 private:
  void Continue(int n);
};

}  // namespace vintrel
