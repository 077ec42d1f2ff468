#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"

namespace vintrel {

// Textures of discs and rounded rectangles, tinted and made at the exact pixel size they are
// drawn, from supersampled coverage. A copy at its own size with no colour or alpha modulation is
// exact, and on SDL's software renderer several times cheaper than a tinted or scaled one, so the
// steady frames of a game draw from here. The least recently used textures go when the kept ones
// pass `byteBudget`.
class ShapeCache {
 public:
  static constexpr int kLargestDisc = 1024;
  static constexpr int kCoverageSamples = 6;  // 6 x 6 samples a pixel: 37 levels of edge coverage

  ShapeCache(SDL_Renderer* renderer, std::size_t byteBudget);
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // A disc `diameter` pixels across (at most kLargestDisc) in `color` at `alpha` where covered.
  // Alpha is part of the texture: a fading circle's steps recur from circle to circle, and
  // modulating alpha while copying costs several times more.
  SDL_Texture* Disc(int diameter, Rgb8 color, std::uint8_t alpha = 255);
  // A width x height rectangle with corners of `radius`, in `color` at `alpha`.
  SDL_Texture* RoundRect(int width, int height, int radius, Rgb8 color, std::uint8_t alpha);

  std::size_t size() const { return items_.size(); }
  std::size_t bytes() const { return bytes_; }
  // Textures made since the cache was (misses).
  std::size_t makes() const { return makes_; }

 private:
  struct Key {
    int width, height, radius;  // a disc: diameter, diameter, -1
    std::uint32_t rgba;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Hash {
    std::size_t operator()(const Key& k) const;
  };
  struct Item {
    Key key;
    TexturePtr texture;
    std::size_t bytes;
  };
  using Items = std::list<Item>;

  SDL_Texture* Find(const Key& key);
  SDL_Texture* Keep(const Key& key, const std::vector<std::uint32_t>& pixels);
  // Coverage of a disc `diameter` across, kept by size (circles and corners share them).
  const std::vector<std::uint8_t>& Coverage(int diameter);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::size_t makes_ = 0;
  Items items_;  // most recently used first
  std::unordered_map<Key, Items::iterator, Hash> index_;
  std::unordered_map<int, std::vector<std::uint8_t>> coverage_;
  std::vector<std::uint32_t> scratch_;
};

}  // namespace vintrel
