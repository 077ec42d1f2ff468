#pragma once

namespace vintrel {

// Puts every class-level field of the game back to its value at launch, as a fresh process has
// it (the headless driver and tests run many games in one process).
void ResetLaunchState();

}  // namespace vintrel
