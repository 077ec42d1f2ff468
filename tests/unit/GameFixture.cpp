/*
 * Gives the tests direct hold of a loaded scene: its manager, the starting value, a circle's
 * count, and the running board's moves and spawns, picked by name.
 */
#include "GameFixture.h"

#include "game/GameMg.h"
#include "platform/engine/Numbers.h"

namespace vintrel::testing {

GameMg& GameWorld::Manager(Scene& scene) {
  return *scene.Find("GameManager")->GetComponent<GameMg>();
}

void GameFixture::GameMg_Thevalue(int value) {
  GameMg::Thevalue = value;
}

void GameFixture::SetValue(GameObject* c, int value) {
  auto* b = c->GetComponent<Blocks>();
  b->Myvalue = value;
  // The label keeps a number of its own, so both change together.
  b->Mytext->number = value;
}

void GameFixture::Call(const std::string& op) {
  // A name that matches none below does nothing and reports nothing.
  VisitRunningBoard(scene(), [&](auto& b, std::string_view) {
    if (op == "forleft") b.forleft();
    if (op == "forRight") b.forRight();
    if (op == "forUp") b.forUp();
    if (op == "forDown") b.forDown();
    if (op == "SpawnNewCirL") b.SpawnNewCirL();
    if (op == "SpawnNewCirR") b.SpawnNewCirR();
    if (op == "SpawnNewCirB") b.SpawnNewCirB();
    if (op == "SpawnNewCirU") b.SpawnNewCirU();
  });
}

}  // namespace vintrel::testing
