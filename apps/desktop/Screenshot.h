#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "Options.h"

namespace vintrel {

class ScriptedPlayer;

// --screenshot: draws a scene with no display (SDL's dummy video driver, a software renderer
// into a target texture) and writes it as a PNG. The game starts at the menu, as the window's
// does, and a player reaches the scene through the window's input path: the theme button for
// --light, a grid button for "Game", the help button for "Tut"; then the moves or the script
// asked for. Exit status.
int RunScreenshot(const DesktopOptions& options, std::ostream& err);

// From the menu to `options.screenshotScene`, as a player gets there; false (with `error`) when a
// button was not there.
bool ReachScene(ScriptedPlayer& player, const DesktopOptions& options, std::string& error);

// Plays `moves` pseudo-random arrow-key releases (from `seed`), some frames apart as a player's
// would be, then runs frames until every animation has settled.
void PlayMovesUntilStill(ScriptedPlayer& player, int moves, std::uint64_t seed);

}  // namespace vintrel
