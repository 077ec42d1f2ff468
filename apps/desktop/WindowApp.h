#pragma once
#include <iosfwd>

#include "Options.h"

namespace vintrel {

// The game in its window, until the player quits. Exit status: 0, or 1 when there is no display.
int RunWindowApp(const DesktopOptions& options, std::ostream& err);

// Whether a window can be opened at all: on Linux a display server must be named.
bool DisplayNamed();
// The one line said when there is no display.
const char* NoDisplayMessage();

}  // namespace vintrel
