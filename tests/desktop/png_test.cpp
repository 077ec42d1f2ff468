/*
 * Checks the PNG writer and its zlib streams by taking their output apart again. Chunks splits a
 * file and verifies its CRCs, and Unstore unpacks stored blocks and verifies the Adler sum, so
 * stored pictures can be compared byte for byte without a decompressor. Packed streams need real
 * inflating, which is done only when zlib is available. The helpers use the Crc32 and Adler32
 * under test, so those are first pinned to known values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "platform/sdl/Deflate.h"
#include "platform/sdl/Png.h"

#if defined(VINTREL_TEST_ZLIB)
#include <zlib.h>
#endif

namespace vintrel {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

// Reads four bytes with the highest first, the order PNG uses for its numbers and zlib for its
// closing checksum.
std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// Splits a PNG into its chunks, checking the signature and every chunk's CRC on the way.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(png.size() >= 8 && std::equal(signature, signature + 8, png.begin()));
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  // Twelve bytes is the smallest chunk: length, type and CRC of four each, with no data.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = Be32(png, at);
    Chunk c{std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                        png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
            {png.begin() + static_cast<std::ptrdiff_t>(at + 8),
             png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length)}};
    // The CRC covers the type and the data but not the length field, hence length + 4 bytes from
    // the type on.
    const std::span<const std::uint8_t> typed(png.data() + at + 4, length + 4);
    EXPECT_EQ(Be32(png, at + 8 + length), Crc32(typed)) << c.type;
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  // Fails if bytes are left over after the last whole chunk.
  EXPECT_EQ(at, png.size());
  return chunks;
}

// The data of a zlib stream made only of stored blocks.
std::vector<std::uint8_t> Unstore(const std::vector<std::uint8_t>& z) {
  std::vector<std::uint8_t> out;
  // The first two bytes, read as one number, must divide by 31: 0x78 0x01 is 30721, or 31 times
  // 991.
  EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "header check bits";
  std::size_t at = 2;
  for (;;) {
    const std::uint8_t head = z[at];
    // Bits 1 and 2 hold the block type, zero for stored; bit 0 marks the last block.
    EXPECT_EQ(head & 6, 0) << "stored block";
    // Unlike the checksum, these lengths have the low byte first. The second is the complement of
    // the first, so their XOR is 0xFFFF.
    const unsigned len = z[at + 1] | (z[at + 2] << 8u), nlen = z[at + 3] | (z[at + 4] << 8u);
    EXPECT_EQ(len ^ nlen, 0xFFFFu);
    out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
               z.begin() + static_cast<std::ptrdiff_t>(at + 5 + len));
    at += 5 + len;
    if (head & 1) break;
  }
  // The checksum follows the last block and covers the unpacked data, not the stream.
  EXPECT_EQ(Be32(z, at), Adler32(out));
  EXPECT_EQ(at + 4, z.size());
  return out;
}

// The standard fixes the output of mt19937, so a seed gives the same bytes on every platform.
// Fewer levels make data that packs better.
std::vector<std::uint8_t> Noise(std::size_t n, unsigned seed, int levels) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng() % static_cast<unsigned>(levels));
  return v;
}

TEST(PngTest, ChecksumsMatchTheirStandardValues) {
  EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Crc32(Bytes("")), 0u);
  EXPECT_EQ(Crc32(Bytes("456789"), Crc32(Bytes("123"))), 0xCBF43926u) << "a CRC goes on from a part";
  EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(Adler32(Bytes("")), 1u);
  // Long runs of 0xFF: the sums must be reduced before they overflow.
  const std::vector<std::uint8_t> ff(100000, 0xFF);
  // A reference that reduces after every byte. Unreduced, b would reach about 1.28e12 here, far
  // beyond 32 bits.
  std::uint64_t a = 1, b = 0;
  for (std::uint8_t x : ff) {
    a = (a + x) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(Adler32(ff), static_cast<std::uint32_t>((b << 16) | a));
}

TEST(PngTest, StoredPictureHoldsEveryRowBehindAFilterByte) {
  for (auto [w, h] :
       {std::pair{1, 1}, std::pair{3, 2}, std::pair{200, 100}}) {  // the last spans several blocks
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const std::vector<std::uint8_t> rgba = Noise(static_cast<std::size_t>(w * h * 4), 5, 256);
    const std::vector<Chunk> chunks = Chunks(EncodePng(w, h, rgba, PngPacking::Stored));
    // Also requires the pixel data to sit in a single IDAT chunk.
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(Be32(chunks[0].data, 0), static_cast<std::uint32_t>(w));
    EXPECT_EQ(Be32(chunks[0].data, 4), static_cast<std::uint32_t>(h));
    // Eight bits per channel, colour type 6 for RGBA, then the standard compression and filter
    // methods and no interlacing.
    EXPECT_EQ(std::vector<std::uint8_t>(chunks[0].data.begin() + 8, chunks[0].data.end()),
              (std::vector<std::uint8_t>{8, 6, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    const std::vector<std::uint8_t> raw = Unstore(chunks[1].data);
    // Each row is one filter byte plus four bytes a pixel: 3x2 gives 13 * 2 = 26. The 200x100
    // picture gives 80100, more than the 65535 one stored block can hold.
    ASSERT_EQ(raw.size(), static_cast<std::size_t>((w * 4 + 1) * h));
    for (int y = 0; y < h; ++y) {
      const std::size_t row = static_cast<std::size_t>(y * (w * 4 + 1));
      // Filter type 0 leaves the row as it is, so the pixels can be compared directly.
      EXPECT_EQ(raw[row], 0);
      EXPECT_TRUE(
          std::equal(raw.begin() + static_cast<std::ptrdiff_t>(row + 1),
                     raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + static_cast<std::size_t>(w * 4)),
                     rgba.begin() + y * w * 4));
    }
  }
}

TEST(PngTest, NoPictureForNoPixels) {
  EXPECT_TRUE(EncodePng(0, 5, {}).empty());
  // Four pixels need 16 bytes.
  EXPECT_TRUE(EncodePng(2, 2, std::vector<std::uint8_t>(15)).empty()) << "one byte short";
}

TEST(PngTest, ExactMultipleOfTheStoredBlockSize) {
  // Two full blocks with nothing left over: the second must carry the last-block bit, or Unstore
  // would read on into the checksum.
  const std::vector<std::uint8_t> data(65535 * 2, 7);
  EXPECT_EQ(Unstore(ZlibStored(data)), data);
  // Empty data still needs one final block of length zero.
  EXPECT_EQ(Unstore(ZlibStored({})), std::vector<std::uint8_t>{});
}

TEST(PngTest, PackedStreamIsSmallForFlatPictures) {
  // The pixel repeats every four bytes though its neighbouring bytes differ, so runs of a single
  // byte are not enough to pack it. The limit is 20736 of 2073600 bytes.
  std::vector<std::uint8_t> flat(540 * 960 * 4);
  for (std::size_t i = 0; i < flat.size(); i += 4) {
    flat[i] = 22;
    flat[i + 1] = 24;
    flat[i + 2] = 31;
    flat[i + 3] = 255;
  }
  EXPECT_LT(ZlibPacked(flat).size(), flat.size() / 100);
}

#if defined(VINTREL_TEST_ZLIB)
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& z, std::size_t size) {
  // The spare room lets a slightly too long result come back and fail the comparison, and gives
  // empty data a real buffer.
  std::vector<std::uint8_t> out(size + 16);
  // Goes in as the room available and comes back as the number of bytes written.
  uLongf n = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &n, z.data(), static_cast<uLong>(z.size())), Z_OK);
  out.resize(n);
  return out;
}

TEST(PngTest, PackedStreamInflatesBackWithZlib) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
  };
  // Run lengths go from 0 to 599, past 258, the longest match deflate can express.
  std::vector<std::uint8_t> runs;
  for (int i = 0; i < 2000; ++i)
    runs.insert(runs.end(), static_cast<std::size_t>(i % 600), static_cast<std::uint8_t>(i));
  std::vector<std::uint8_t> far = Noise(40000, 9, 256);  // repeats just inside and beyond the window
  far.insert(far.end(), far.begin() + 7000, far.begin() + 40000);
  std::vector<std::uint8_t> text;
  for (int i = 0; i < 3000; ++i) {
    const std::string_view word = i % 3 ? "circle " : "board ";
    text.insert(text.end(), word.begin(), word.end());
  }
  // The shortest inputs are below deflate's minimum match of three bytes, and 70000 bytes need
  // more than one stored block.
  const Case cases[] = {{"empty", {}},
                        {"one byte", {42}},
                        {"two bytes", {1, 2}},
                        {"noise", Noise(70000, 1, 256)},
                        {"few levels", Noise(70000, 2, 3)},
                        {"runs of every length", runs},
                        {"far repeats", far},
                        {"words", text}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Inflate(ZlibPacked(c.data), c.data.size()), c.data);
    EXPECT_EQ(Inflate(ZlibStored(c.data), c.data.size()), c.data);
  }
}
#else
// Keeps the same test name, so a build without zlib reports a skip instead of silently lacking the
// test.
TEST(PngTest, PackedStreamInflatesBackWithZlib) {
  GTEST_SKIP() << "zlib's headers were not found";
}
#endif

}  // namespace
}  // namespace vintrel
