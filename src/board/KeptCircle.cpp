/*
 * Turns a board's circle list into plain records of cell and look, and such records back into
 * circles, keeping the list's order both ways.
 */
#include "board/KeptCircle.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vintrel {

std::vector<KeptCircle> LiveCirclesOf(const std::vector<GameObject*>& cirlces) {
  std::vector<KeptCircle> live;
  for (const GameObject* c : cirlces) {
    const auto* block = c->GetComponent<Blocks>();
    // Dead circles stay in the board's list until a later spawn erases them.
    if (block == nullptr || !c->activeInHierarchy() || c->tag() != "circle") continue;
    const Vec3 p = c->position();
    live.push_back({{p.x, p.y}, {block->Myvalue, block->colour()}});
  }
  return live;
}

void PlaceKeptCircles(Engine& engine, const GameObject& circleNew, const std::vector<KeptCircle>& kept,
                      std::vector<GameObject*>& cirlces) {
  for (const KeptCircle& k : kept) {
    cirlces.push_back(engine.Instantiate(circleNew, {k.cell.x, k.cell.y, 0}, [&](GameObject& copy) {
      // Must be set before Blocks::Start runs, or it draws a random colour and takes the starting
      // number.
      if (auto* block = copy.GetComponent<Blocks>()) block->comesBack = k.look;
    }));
  }
}

}  // namespace vintrel
