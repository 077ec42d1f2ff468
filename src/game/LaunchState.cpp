#include "game/LaunchState.h"

#include "board/Masters.h"
#include "circles/Blocks.h"
#include "frontend/MenuController.h"
#include "game/GameMg.h"

namespace vintrel {

void ResetLaunchState() {
  MenuController::ModeNum = 0;
  MenuController::a = 0;
  GameMg::Thevalue = 0;
  GameMg::HighScore3 = 0;
  GameMg::HighScore4 = 0;
  GameMg::HighScore5 = 0;
  GameMg::ratedi = 0;
  Blocks::deactivated = false;
  Master3::GameEnded = false;
  Master4::GameEnded = false;
  Master5::GameEnded = false;
}

}  // namespace vintrel
