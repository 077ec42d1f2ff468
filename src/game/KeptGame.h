#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/KeptCircle.h"

namespace vintrel {

struct GridMode;
struct Services;

// A running game as kept between launches: what the rules read to go on exactly as if the game
// had never stopped. Dead and switched-off circles, routines and motion are not in it: a game
// that comes back starts at rest.
struct KeptGame {
  int grid = 0;
  int score = 0;
  std::uint64_t random = 0;         // the random source's state after the game's last move
  std::vector<KeptCircle> circles;  // live circles in the board's order
};

// The record's text: a first line "vintrel-kept 1", then "grid N", "score S", "random R", one
// "circle X Y NUMBER COLOUR" line per live circle in the board's order and a last line "end",
// each ending in '\n'.
std::string FormatKeptGame(const KeptGame& game);

// The record of grid `mode`, or none with `why` said: a record must be exactly what
// FormatKeptGame writes for a game that can be on that board (1 to N x N circles on distinct
// cells, numbers from 1 to the grid's starting number, palette entries 0 to 4, a score of 0 or
// more).
std::optional<KeptGame> ParseKeptGame(std::string_view text, const GridMode& mode, std::string& why);

// The kept game of `mode` from the store. A record that does not read back is set aside with a
// log line, and then there is none.
std::optional<KeptGame> ReadKeptGame(Services& services, const GridMode& mode);
// The same without setting anything aside or saying anything (the state dump).
std::optional<KeptGame> PeekKeptGame(Services& services, const GridMode& mode);

void WriteKeptGame(Services& services, const GridMode& mode, const KeptGame& game);
void ClearKeptGame(Services& services, const GridMode& mode);

}  // namespace vintrel
