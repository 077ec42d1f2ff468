/*
 * Holds the one table of grid modes and the lookups on it. A row joins a grid's size to its
 * settings keys, board, ended flag and menu method, so callers work from the row instead of
 * branching on the grid.
 */
#include "game/GridModes.h"

#include <array>
#include <set>
#include <string>
#include <utility>

#include "board/Masters.h"
#include "frontend/MenuController.h"
#include "game/GameMg.h"

namespace vintrel {

namespace {

// ContinueGame pairs its buttons with these rows by position, so the order must stay 3, 4, 5. The
// board index runs the other way, since GameMg::Modes starts with grid 5: grid 3 uses Modes[2].
constexpr std::array<GridMode, 3> kModes{{
    {3, 3, "HighScore3", &GameMg::HighScore3, 2, "Board3", &Master3::GameEnded, "Grid 3 ", "Grid 3",
     &MenuController::fThreStart, "fThreStart", "Kept3", "Continue3"},
    {4, 5, "HighScore4", &GameMg::HighScore4, 1, "Board4", &Master4::GameEnded, "Grid 4 ", "Grid 4",
     &MenuController::FourStart, "FourStart", "Kept4", "Continue4"},
    {5, 9, "HighScore5", &GameMg::HighScore5, 0, "Board5", &Master5::GameEnded, "Grid 5 ", "Grid 5",
     &MenuController::FiveStart, "FiveStart", "Kept5", "Continue5"},
}};

}  // namespace

std::span<const GridMode> GridModes() {
  return kModes;
}

const GridMode* FindGridMode(int n) {
  for (const GridMode& m : kModes) {
    if (m.n == n) return &m;
  }
  return nullptr;
}

BestKeys GridBestKeys() {
  std::set<std::string, std::less<>> keys;
  for (const GridMode& m : kModes) keys.emplace(m.bestKey);
  return BestKeys(std::move(keys));
}

}  // namespace vintrel
