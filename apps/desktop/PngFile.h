#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/services/FileIo.h"

namespace vintrel {

// An 8-bit RGBA PNG of `rgba` (width x height pixels, rows top down), written by libpng; empty
// when the size is 0 or `rgba` is short.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);
// Replaces `file` whole (ReplaceFileContents: never through a link, never into a FIFO or device), in
// a folder that is there.
FileError WritePng(const std::filesystem::path& file, int width, int height,
                   std::span<const std::uint8_t> rgba);

}  // namespace vintrel
