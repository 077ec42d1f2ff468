/*
 * Ties one board to its grid's kept record: Begin finds the board's controller and gives it the
 * circles of a continued game, Keep writes the record after a new move, and End clears it. Keep
 * does nothing before Begin, nor after End has dropped the services pointer.
 */
#include "game/GameKeeper.h"

#include "board/Masters.h"
#include "game/GridModes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/services/KeptGameStore.h"

namespace vintrel {

void GameKeeper::Begin(Services& services, const GridMode& mode, GameObject& board,
                       const KeptGame* continued) {
  services_ = &services;
  mode_ = &mode;
  board_ = board.GetComponent<Master3>();
  if (board_ == nullptr) board_ = board.GetComponent<Master4>();
  if (board_ == nullptr) board_ = board.GetComponent<Master5>();
  if (board_ != nullptr && continued != nullptr) board_->comesBack = continued->circles;
  if (continued == nullptr) ClearKeptGame(services, mode);
}

void GameKeeper::Keep(int score, const Random& random) {
  if (services_ == nullptr || board_ == nullptr || board_->latestMove == nullptr) return;
  const FrameNo move = board_->latestMove->frame;
  // Frame 0 counts as no move yet, and a frame already kept is skipped, so a call in every frame
  // writes once per move.
  if (move == 0 || move == kept_) return;
  kept_ = move;
  WriteKeptGame(*services_, *mode_, {mode_->n, score, random.State(), LiveCirclesOf(*board_->listed)});
}

void GameKeeper::End() {
  if (services_ != nullptr) ClearKeptGame(*services_, *mode_);
  services_ = nullptr;
}

std::optional<KeptGame> TakeContinuedGame(Services& services, const GridMode* mode) {
  if (services.kept == nullptr) return std::nullopt;
  const std::optional<int> grid = services.kept->TakeHandOver();
  // An empty hand-over never equals a number, so opening the scene without Continue gives a new
  // game.
  if (mode == nullptr || grid != mode->n) return std::nullopt;
  return ReadKeptGame(services, *mode);
}

}  // namespace vintrel
