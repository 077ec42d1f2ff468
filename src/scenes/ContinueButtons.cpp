/*
 * Puts a Continue button in each grid's menu row and binds it to a ContinueGame component on an
 * object of its own. That component also receives the address of each button, by row index.
 */
#include "scenes/ContinueButtons.h"

#include <string>

#include "frontend/ContinueGame.h"
#include "game/GridModes.h"
#include "platform/engine/Numbers.h"
#include "scenes/MenuRows.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace vintrel {

void AddContinueButtons(Scene& scene, GameObject& panel) {
  auto& keeper = scene.CreateExtra("ContinueGame", nullptr).AddComponent<ContinueGame>();
  // Row i calls kOps[i], so this order must match GridModes(), and a fourth grid needs a fourth
  // entry or the loop reads past the end.
  constexpr void (ContinueGame::*kOps[])() = {&ContinueGame::Continue3, &ContinueGame::Continue4,
                                              &ContinueGame::Continue5};
  for (std::size_t i = 0; i < GridModes().size(); ++i) {
    const GridMode& m = GridModes()[i];
    const ScreenRect place = MenuRowPlaces(i, true).resume;
    GameObject& o = ui::ExtraElement(scene, &panel, "Continue" + DecimalText(m.n) + "Button", place);
    auto& image = o.AddComponent<ScreenImage>();
    image.color = palette::kButton;
    image.cornerRadius = place.size.y / 2;  // a pill like the grid button beside it
    auto& caption = o.AddComponent<ScreenText>();
    caption.fontSize = 36;
    caption.color = palette::kInk;
    auto& button = o.AddComponent<Button>();
    button.Bind(keeper, kOps[i], std::string(m.continueName));
    keeper.buttons[i] = &button;
    // Built switched off, so the row shows no Continue button until something activates it.
    o.SetActive(false);
  }
}

}  // namespace vintrel
