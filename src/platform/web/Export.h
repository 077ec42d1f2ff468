#pragma once
#include <emscripten/emscripten.h>

// Keeps a C function of the page's interface in the build and callable from JavaScript.
#define VINTREL_WEB_EXPORT EMSCRIPTEN_KEEPALIVE
