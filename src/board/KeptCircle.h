#pragma once
#include <vector>

#include "board/LastMove.h"
#include "circles/Blocks.h"
#include "platform/engine/Math.h"

namespace vintrel {

class Engine;
class GameObject;

// A live circle of a kept game: its cell (board coordinates) and what it shows.
struct KeptCircle {
  Vec2 cell;
  CircleLook look;
};

// What keeping a game needs of a board controller, whatever its grid: plain data, so that the
// three board classes share one keeper.
struct KeptBoard {
  // Set before the board starts when a kept game comes back: these circles, in the board's
  // order, take the first circle's place.
  std::vector<KeptCircle> comesBack;
  // From the board's start: its list of circles and its latest move.
  const std::vector<GameObject*>* listed = nullptr;
  const LastMove* latestMove = nullptr;
};

// The live circles of `cirlces`, in its order.
std::vector<KeptCircle> LiveCirclesOf(const std::vector<GameObject*>& cirlces);
// Creates the circles of a kept game from `circleNew`, each with its number and colour, appended
// to `cirlces`.
void PlaceKeptCircles(Engine& engine, const GameObject& circleNew, const std::vector<KeptCircle>& kept,
                      std::vector<GameObject*>& cirlces);

}  // namespace vintrel
