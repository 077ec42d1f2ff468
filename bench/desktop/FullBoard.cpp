#include "FullBoard.h"

#include <vector>

#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "frontend/MenuController.h"
#include "game/LaunchState.h"
#include "scenes/Scenes.h"

namespace vintrel::bench {

FullBoard::FullBoard(std::uint64_t seed) : engine_(Services{settings_, log_, os_, analytics_}, seed) {
  ResetLaunchState();
  MenuController::ModeNum = 5;
  RegisterScenes(engine_);
  engine_.LoadSceneNow("Game");
  VisitRunningBoard(*engine_.scene(), [&](auto& board, std::string_view) {
    for (GameObject* c : board.Circles()) engine_.DestroyNow(c);
    board.ClearCircles();
    for (int x = -2; x <= 2; ++x) {
      for (int y = -2; y <= 2; ++y) {
        live_.push_back(
            engine_.Instantiate(*board.circleNew, {static_cast<float>(x), static_cast<float>(y), 0}));
      }
    }
  });
  // Into the steady state: every kind of animation under way.
  for (int i = 0; i < 120; ++i) Frame();
}

FullBoard::~FullBoard() {
  ResetLaunchState();
}

void FullBoard::Churn() {
  Scene& scene = *engine_.scene();
  // Dead circles that have gone out leave the scene, so it does not fill up over a long run.
  std::vector<GameObject*> gone;
  for (const auto& o : scene.objects()) {
    if (!o->activeSelf() && o->GetComponent<Blocks>() != nullptr) gone.push_back(o.get());
  }
  for (GameObject* o : gone) engine_.DestroyNow(o);

  GameObject* oldest = live_.front();
  live_.pop_front();
  const Vec3 at = oldest->position();
  auto* blocks = oldest->GetComponent<Blocks>();
  blocks->Myvalue = 1;
  blocks->Changevalue();  // to zero: it dies, and the manager scores it with a marker
  VisitRunningBoard(scene, [&](auto& board, std::string_view) {
    live_.push_back(engine_.Instantiate(*board.circleNew, at));
    board.ClearCircles();
    for (GameObject* c : live_) board.AppendCircle(c);
  });
  for (const char* layer : {"EndMSG", "RateUI"}) {
    if (GameObject* o = scene.Find(layer)) o->SetActive(false);
  }
}

void FullBoard::Frame() {
  Churn();
  engine_.Tick(none_);
}

}  // namespace vintrel::bench
