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

// What keeping a game needs of a board controller, whatever its grid.
class KeptBoard {
 public:
  // Set before the board starts when a kept game comes back: these circles, in the board's
  // order, take the first circle's place.
  std::vector<KeptCircle> comesBack;

  // The live circles in the board's order: what a kept game holds.
  virtual std::vector<KeptCircle> LiveCircles() const = 0;
  virtual const LastMove& lastMove() const = 0;

 protected:
  ~KeptBoard() = default;
};

// The live circles of `cirlces`, in its order.
std::vector<KeptCircle> LiveCirclesOf(const std::vector<GameObject*>& cirlces);
// Creates the circles of a kept game from `circleNew`, each with its number and colour, appended
// to `cirlces`.
void PlaceKeptCircles(Engine& engine, const GameObject& circleNew, const std::vector<KeptCircle>& kept,
                      std::vector<GameObject*>& cirlces);

}  // namespace vintrel
