// The pictures the desktop writes: 8-bit RGBA PNGs that a decoder (libpng's reader, not the
// writer's code path) reads back to the very pixels, small for the game's flat pictures.
#include <png.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../unit/services_test_folder.h"
#include "PngFile.h"
#include "platform/services/FileIo.h"

namespace vintrel {
namespace {

struct Decoded {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes a whole PNG, checking every chunk's CRC on the way; empty pixels when it is not one.
Decoded Decode(const std::vector<std::uint8_t>& png) {
  Decoded d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
    ADD_FAILURE() << image.message;
    return d;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << image.message;
    return d;
  }
  d.width = image.width;
  d.height = image.height;
  d.rgba = std::move(pixels);
  return d;
}

std::vector<std::uint8_t> Noise(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng() % 256u);
  return v;
}

TEST(PngTest, DecodesToTheSamePixels) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{200, 100}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const std::vector<std::uint8_t> rgba = Noise(static_cast<std::size_t>(w * h * 4), 5);
    const std::vector<std::uint8_t> png = EncodePng(w, h, rgba);
    ASSERT_GT(png.size(), 33u);
    // The header as every reader of ours expects it (tests/desktop/png.mjs): 8 bits, RGBA.
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 6) << "colour type: RGBA";
    const Decoded d = Decode(png);
    EXPECT_EQ(d.width, static_cast<std::uint32_t>(w));
    EXPECT_EQ(d.height, static_cast<std::uint32_t>(h));
    EXPECT_EQ(d.rgba, rgba);
  }
}

TEST(PngTest, NoPictureForNoPixels) {
  EXPECT_TRUE(EncodePng(0, 5, {}).empty());
  // Four pixels need 16 bytes.
  EXPECT_TRUE(EncodePng(2, 2, std::vector<std::uint8_t>(15)).empty()) << "one byte short";
}

TEST(PngTest, FlatPicturesAreSmall) {
  std::vector<std::uint8_t> flat(540 * 960 * 4);
  for (std::size_t i = 0; i < flat.size(); i += 4) {
    flat[i] = 22;
    flat[i + 1] = 24;
    flat[i + 2] = 31;
    flat[i + 3] = 255;
  }
  EXPECT_LT(EncodePng(540, 960, flat).size(), flat.size() / 100);
}

TEST(PngTest, WritesTheFileWhole) {
  TestFolder folder;
  const std::vector<std::uint8_t> rgba = Noise(16 * 9 * 4, 7);
  ASSERT_FALSE(WritePng(folder / "shot.png", 16, 9, rgba));
  const std::string text = ReadText(folder / "shot.png");
  const Decoded d = Decode({text.begin(), text.end()});
  EXPECT_EQ(d.width, 16u);
  EXPECT_EQ(d.rgba, rgba);
  EXPECT_TRUE(WritePng(folder / "no" / "shot.png", 16, 9, rgba)) << "a folder that is not there";
  EXPECT_TRUE(WritePng(folder / "empty.png", 0, 0, {}));
}

}  // namespace
}  // namespace vintrel
