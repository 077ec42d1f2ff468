/*
 * Makes tinted shape textures on demand and keeps them in a least recently used list indexed by a
 * hash map. Disc and RoundRect build a key and ask Find; on a miss they fill the shared scratch
 * buffer from disc coverage and pass it to Keep, which uploads it and evicts old entries. A
 * returned texture belongs to the cache and may be destroyed by a later miss.
 */
#include "platform/sdl/ShapeCache.h"

#include <algorithm>

#include "platform/sdl/DiscCoverage.h"

namespace vintrel {

namespace {
// Coverage arrays are small; a window resized through many sizes must still not grow them for ever.
constexpr std::size_t kMaxCoverageSizes = 384;

std::uint32_t Pixel(std::uint32_t alpha, Rgb8 c) {
  return (alpha << 24) | c.packed();
}
}  // namespace

std::size_t ShapeCache::Hash::operator()(const Key& k) const {
  std::size_t h = static_cast<std::size_t>(k.width) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::size_t>(k.height) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::size_t>(k.radius + 1) + 0x85EBCA77C2B2AE63ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::size_t>(k.rgba) + 0x27D4EB2F165667C5ull + (h << 6) + (h >> 2);
  return h;
}

ShapeCache::ShapeCache(SDL_Renderer* renderer, std::size_t byteBudget)
    : renderer_(renderer), budget_(byteBudget) {}

const std::vector<std::uint8_t>& ShapeCache::Coverage(int diameter) {
  if (auto it = coverage_.find(diameter); it != coverage_.end()) return it->second;
  // Clearing only costs recomputing, but it ends references handed out earlier, so callers finish
  // with theirs before asking again.
  if (coverage_.size() >= kMaxCoverageSizes) coverage_.clear();
  return coverage_.emplace(diameter, DiscCoverage(diameter, kCoverageSamples)).first->second;
}

SDL_Texture* ShapeCache::Find(const Key& key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing moves the node without invalidating its iterator, so the index needs no update.
  items_.splice(items_.begin(), items_, it->second);
  return it->second->texture.get();
}

// The key must not be in the index yet, which the callers' Find ensures. On failure nothing is
// stored, so the next request tries again.
SDL_Texture* ShapeCache::Keep(const Key& key, const std::vector<std::uint32_t>& pixels) {
  ++makes_;
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       key.width, key.height));
  if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), key.width * 4) != 0)
    return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);  // for the rare disc drawn larger
  const std::size_t bytes = pixels.size() * 4;
  items_.push_front({key, std::move(texture), bytes});
  index_.emplace(key, items_.begin());
  bytes_ += bytes;
  // The newest stays even alone over the budget: it is about to be drawn.
  while (bytes_ > budget_ && items_.size() > 1) {
    bytes_ -= items_.back().bytes;
    // Goes before the pop, as the key is read from the item about to be destroyed.
    index_.erase(items_.back().key);
    items_.pop_back();
  }
  return items_.front().texture.get();
}

SDL_Texture* ShapeCache::Disc(int diameter, Rgb8 color, std::uint8_t alpha) {
  diameter = std::clamp(diameter, 1, kLargestDisc);
  // Radius -1 keeps a disc apart from a rectangle of the same size, whose radius is clamped to 0
  // or more.
  const Key key{diameter, diameter, -1, Pixel(alpha, color)};
  if (SDL_Texture* t = Find(key)) return t;
  const std::vector<std::uint8_t>& coverage = Coverage(diameter);
  scratch_.resize(coverage.size());
  const std::uint32_t a = alpha;
  // Rounds to nearest: cover 128 at alpha 128 gives 16511 / 255 = 64, and full cover gives alpha
  // itself.
  std::transform(coverage.begin(), coverage.end(), scratch_.begin(),
                 [color, a](std::uint8_t cover) { return Pixel((cover * a + 127) / 255, color); });
  return Keep(key, scratch_);
}

SDL_Texture* ShapeCache::RoundRect(int width, int height, int radius, Rgb8 color, std::uint8_t alpha) {
  if (width <= 0 || height <= 0) return nullptr;
  radius = std::clamp(radius, 0, std::min(width, height) / 2);
  const Key key{width, height, radius, Pixel(alpha, color)};
  if (SDL_Texture* t = Find(key)) return t;
  const std::size_t w = static_cast<std::size_t>(width);
  scratch_.assign(w * static_cast<std::size_t>(height), Pixel(alpha, color));
  if (radius > 0) {
    // The corners are the quarters of a disc as wide as two radii.
    const std::vector<std::uint8_t>& disc = Coverage(2 * radius);
    const int d = 2 * radius;
    for (int y = 0; y < height; ++y) {
      // Rows between the corners give -1 and stay filled. With height 10 and radius 3, rows 0 to 2
      // map to disc rows 0 to 2, and rows 7 to 9 to disc rows 3 to 5.
      const int dy = y < radius ? y : y >= height - radius ? y - height + d : -1;
      if (dy < 0) continue;
      for (int x = 0; x < width; ++x) {
        const int dx = x < radius ? x : x >= width - radius ? x - width + d : -1;
        if (dx < 0) continue;
        const std::uint32_t cover = disc[static_cast<std::size_t>(dy * d + dx)];
        scratch_[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] =
            Pixel((cover * alpha + 127) / 255, color);
      }
    }
  }
  return Keep(key, scratch_);
}

}  // namespace vintrel
