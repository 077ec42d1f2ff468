#pragma once
#include "platform/sdl/InputRouter.h"

namespace vintrel {

class Engine;

// Escape, the desktop's back key. In the game it does what the Home button does; in the tutorial
// it goes back to the menu; in the menu it closes the rules card when that is open. Neither button
// nor scene when there is nowhere to go back to (the menu itself): the window closes.
InputRouter::Back DesktopBack(Engine& engine);

}  // namespace vintrel
