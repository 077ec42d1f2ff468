#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace vintrel {

// A text colour without its alpha: lines are cached per colour and faded through the texture's
// alpha, so a fading text does not render a new texture every frame.
struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
  std::uint32_t packed() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
};

// Textures of rendered text lines, keyed by text, pixel size and colour. A line is rendered on its
// first use and kept until it is the least recently used one of more than `capacity`.
class TextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line or a failed render
    int width = 0;
    int height = 0;
  };
  struct Metrics {
    int height = 0;    // ascent + descent
    int lineSkip = 0;  // distance between the tops of two lines
  };

  TextCache(SDL_Renderer* renderer, TTF_Font* font, std::size_t capacity);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  Line Get(std::string_view text, int pixelSize, Rgb8 color);
  Metrics MetricsFor(int pixelSize);

  std::size_t size() const { return items_.size(); }
  std::size_t capacity() const { return capacity_; }
  // Lines rendered since the cache was made (misses).
  std::size_t renders() const { return renders_; }

 private:
  struct KeyView {
    std::string_view text;
    int pixelSize;
    std::uint32_t rgb;
  };
  struct Item {
    std::string text;
    int pixelSize;
    std::uint32_t rgb;
    TexturePtr texture;
    int width, height;
    KeyView key() const { return {text, pixelSize, rgb}; }
  };
  using Items = std::list<Item>;
  struct Hash {
    std::size_t operator()(const KeyView& k) const;
  };
  struct Equal {
    bool operator()(const KeyView& a, const KeyView& b) const {
      return a.pixelSize == b.pixelSize && a.rgb == b.rgb && a.text == b.text;
    }
  };

  void UseSize(int pixelSize);
  Line Render(std::string_view text, int pixelSize, Rgb8 color);

  SDL_Renderer* renderer_;
  TTF_Font* font_;
  std::size_t capacity_;
  Items items_;  // most recently used first
  // Keys view the strings of `items_`, which a list never moves.
  std::unordered_map<KeyView, Items::iterator, Hash, Equal> index_;
  std::map<int, Metrics> metrics_;
  int fontSize_ = 0;
  std::size_t renders_ = 0;
  std::string scratch_;
};

}  // namespace vintrel
