#include "game/GameKeeper.h"

#include <type_traits>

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
  auto take = [&](auto* b) {
    if (b == nullptr) return false;
    board_ = b;
    if (continued != nullptr) b->comesBack = continued->circles;
    return true;
  };
  take(board.GetComponent<Master3>()) || take(board.GetComponent<Master4>()) ||
      take(board.GetComponent<Master5>());
  if (continued == nullptr) ClearKeptGame(services, mode);
}

void GameKeeper::Keep(int score, const Random& random) {
  if (services_ == nullptr) return;
  std::visit(
      [&](auto b) {
        if constexpr (std::is_pointer_v<decltype(b)>) {
          const FrameNo move = b->lastMove().frame;
          if (move == 0 || move == kept_) return;
          kept_ = move;
          WriteKeptGame(*services_, *mode_, {mode_->n, score, random.State(), b->LiveCircles()});
        }
      },
      board_);
}

void GameKeeper::End() {
  if (services_ != nullptr) ClearKeptGame(*services_, *mode_);
  services_ = nullptr;
}

std::optional<KeptGame> TakeContinuedGame(Services& services, const GridMode* mode) {
  if (services.kept == nullptr) return std::nullopt;
  const std::optional<int> grid = services.kept->TakeHandOver();
  if (mode == nullptr || grid != mode->n) return std::nullopt;
  return ReadKeptGame(services, *mode);
}

}  // namespace vintrel
