#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vintrel {

// zlib streams (RFC 1950 around RFC 1951 deflate) of our own, so pictures need no library.
// Stored: uncompressed blocks. Packed: one block of the fixed Huffman code with LZ77 matches
// found through hash chains; flat game pictures shrink to a few percent.
std::vector<std::uint8_t> ZlibStored(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> ZlibPacked(std::span<const std::uint8_t> data);

std::uint32_t Adler32(std::span<const std::uint8_t> bytes);

}  // namespace vintrel
