/*
 * Storage for the end-of-game flags, one separate flag per grid mode.
 */
#include "board/Masters.h"

namespace vintrel {

bool Master3::GameEnded = false;
bool Master4::GameEnded = false;
bool Master5::GameEnded = false;

}  // namespace vintrel
