#pragma once
#include <span>

namespace vintrel {

// DejaVu Sans Bold, built into the binary (see EmbedFont.cmake).
std::span<const unsigned char> EmbeddedFont();

}  // namespace vintrel
