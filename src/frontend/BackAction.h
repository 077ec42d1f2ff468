#pragma once
#include "platform/input/InputPath.h"

namespace vintrel {

class Scene;

// Escape, or a phone's back: in the game it does what the Home button does; in the tutorial it
// goes back to the menu; in the menu it closes the rules card when that is open. Nowhere to go
// from the menu itself (the desktop's window then closes). One definition for every front end.
BackTarget GameBack(const Scene& scene);

}  // namespace vintrel
