#include "frontend/ContinueGame.h"

#include <string>

#include "frontend/MenuController.h"
#include "game/GridModes.h"
#include "game/KeptGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "platform/services/KeptGameStore.h"

namespace vintrel {

void ContinueGame::Start() {
  for (std::size_t i = 0; i < buttons.size() && i < GridModes().size(); ++i) {
    Button* button = buttons[i];
    if (button == nullptr) continue;
    const GridMode& mode = GridModes()[i];
    const std::optional<KeptGame> kept = ReadKeptGame(services(), mode);
    button->gameObject()->SetActive(kept.has_value());
    if (!kept) continue;
    const std::string n = DecimalText(mode.n);
    const std::string score = DecimalText(kept->score);
    if (auto* caption = button->gameObject()->GetComponent<ScreenText>())
      caption->text = "CONTINUE\n" + score;
    button->label = "Continue " + n + " by " + n + ", score " + score;
  }
}

void ContinueGame::Continue3() {
  Continue(3);
}
void ContinueGame::Continue4() {
  Continue(4);
}
void ContinueGame::Continue5() {
  Continue(5);
}

// Another window may have moved or ended the game since the menu showed it: the game scene reads
// the record as it is then, and starts a new game when there is none.
void ContinueGame::Continue(int n) {
  if (services().kept != nullptr) services().kept->HandOver(n);
  MenuController::ModeNum = n;
  LoadScene("Game");
}

}  // namespace vintrel
