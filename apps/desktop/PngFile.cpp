/*
 * Encodes RGBA pixels as a PNG in memory, then hands the finished bytes to ReplaceFileContents. An
 * empty vector is EncodePng's one failure signal, and WritePng turns it into an error before the
 * target file is touched.
 */
#include "PngFile.h"

#include <png.h>

#include <string_view>

namespace vintrel {

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0) return {};  // PNG has no empty pictures
  // Widened before multiplying, so the byte count is not computed in int: 540 x 960 pixels need
  // 2160 * 960 = 2073600 bytes.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  if (rgba.size() < row * static_cast<std::size_t>(height)) return {};

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The first call only measures: libpng writes into memory, so the file is replaced whole.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) == 0) return {};
  std::vector<std::uint8_t> png(size);
  if (png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr) == 0) return {};
  // The second call stores the number of bytes written in size; trim to it.
  png.resize(size);
  return png;
}

FileError WritePng(const std::filesystem::path& file, int width, int height,
                   std::span<const std::uint8_t> rgba) {
  const std::vector<std::uint8_t> png = EncodePng(width, height, rgba);
  if (png.empty()) return "no picture to write";
  return ReplaceFileContents(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                             MissingFolders::Fail);
}

}  // namespace vintrel
