#pragma once
#include "board/KeptCircle.h"
#include "game/KeptGame.h"
#include "platform/engine/FrameClock.h"

namespace vintrel {

class GameObject;
class Random;

// Keeps the game of one board in the kept-game store: after every move the board took, once the
// move's points are counted, until the game ends.
class GameKeeper {
 public:
  // At the game's start, before `board` (of grid `mode`) starts: a game that comes back puts its
  // circles on it; a new game clears the grid's record.
  void Begin(Services& services, const GridMode& mode, GameObject& board, const KeptGame* continued);
  // In the game manager's frame, after its scoring pass: saves when the board moved since.
  void Keep(int score, const Random& random);
  // The game ended: nothing is kept of it.
  void End();

 private:
  Services* services_ = nullptr;
  const GridMode* mode_ = nullptr;
  KeptBoard* board_ = nullptr;
  FrameNo kept_ = 0;  // the frame of the board's move last kept
};

// The kept game that the menu's Continue handed to this game scene, if it is of grid `mode` and
// reads back; none for a new game.
std::optional<KeptGame> TakeContinuedGame(Services& services, const GridMode* mode);

}  // namespace vintrel
