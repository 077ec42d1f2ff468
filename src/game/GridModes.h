#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/services/BestKeys.h"

namespace vintrel {

class MenuController;

// One grid mode and everything that differs between the three: the game manager sets up and ends
// a game by it, the menu builds its grid buttons and best labels from it, the feedback reads the
// best it holds and the headless driver finds the board by it.
struct GridMode {
  int n;                       // the board is n x n
  int value;                   // every circle of the game starts at it (GameMg::Thevalue)
  std::string_view bestKey;    // the settings key of the grid's best score
  int* best;                   // the game manager's class-level best, as last read from the settings
  std::size_t board;           // element of GameMg::Modes
  std::string_view boardName;  // the board object of the "Game" scene
  const bool* ended;           // the board controller's GameEnded
  std::string_view startLevel;
  std::string_view finishLevel;
  void (MenuController::*choose)();  // the menu's operation that starts a game of it
  std::string_view chooseName;       // that operation's name, as buttons and scripts know it
  std::string_view keptKey;          // the kept game's record in the kept-game store
  std::string_view continueName;     // the menu's Continue of the kept game, as buttons and scripts know it
};

// Grid modes 3, 4 and 5, in that order.
std::span<const GridMode> GridModes();
// The grid mode `n`; null for any other number.
const GridMode* FindGridMode(int n);
// The grid modes' best keys, for the settings stores that keep bests from going down.
BestKeys GridBestKeys();

}  // namespace vintrel
