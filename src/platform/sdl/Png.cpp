/*
 * Turns RGBA pixels into a PNG in memory and, for WritePng, hands the bytes to
 * ReplaceFileContents. EncodePng lays out the rows, has them compressed as one zlib stream and
 * frames the result in chunks. Each chunk ends in a CRC from a table built at compile time. The
 * file is not touched until the whole picture is encoded.
 */
#include "platform/sdl/Png.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/sdl/Deflate.h"

namespace vintrel {

namespace {

// Entry n is the CRC register after byte n is shifted through it, low bit first, so Crc32 can take
// a whole byte per step.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

// Most significant byte first, as PNG wants: 258 goes out as 0, 0, 1, 2.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers type and data but not the length, so it starts here.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(std::span(out).subspan(start)));
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  // Inverted on the way in and out, so passing an earlier result as `crc` carries on over the next
  // bytes.
  crc = ~crc;
  for (std::uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba,
                                    PngPacking packing) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t h = static_cast<std::size_t>(std::max(height, 0));
  const std::size_t row = w * 4;
  if (w == 0 || h == 0 || rgba.size() < row * h) return {};  // PNG has no empty pictures

  // Filter byte 0 (none) before every row.
  std::vector<std::uint8_t> raw;
  // A 2 x 2 picture takes (8 + 1) * 2 = 18 bytes.
  raw.reserve((row + 1) * h);
  for (std::size_t y = 0; y < h; ++y) {
    raw.push_back(0);
    const auto line = rgba.subspan(y * row, row);
    raw.insert(raw.end(), line.begin(), line.end());
  }

  const std::vector<std::uint8_t> z = packing == PngPacking::Stored ? ZlibStored(raw) : ZlibPacked(raw);

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(w));
  Put32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter method 0, not interlaced
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

FileError WritePng(const std::filesystem::path& file, int width, int height,
                   std::span<const std::uint8_t> rgba, PngPacking packing) {
  const std::vector<std::uint8_t> png = EncodePng(width, height, rgba, packing);
  if (png.empty()) return "no picture to write";
  return ReplaceFileContents(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                             MissingFolders::Fail);
}

}  // namespace vintrel
