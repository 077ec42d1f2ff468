#pragma once
#include <iosfwd>

#include "Options.h"

namespace vintrel {

class Engine;

// --screenshot: draws a scene with no display (SDL's dummy video driver, a software renderer
// into a target texture) after the moves asked for, and writes it as a PNG. Exit status.
int RunScreenshot(const DesktopOptions& options, std::ostream& err);

// Plays `moves` pseudo-random arrow-key releases (from `seed`), some frames apart as a player's
// would be, then runs frames until every animation has settled.
void PlayMovesAndSettle(Engine& engine, int moves, std::uint64_t seed);

}  // namespace vintrel
