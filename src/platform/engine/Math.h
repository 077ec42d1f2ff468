#pragma once
// The small value types live in the base layer, below both the engine and the input path.
#include "platform/base/Math.h"
