#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <functional>

namespace vintrel {

namespace {
// Sizes are whole pixels from the draw list's float sizes; the metrics table stays small, but a
// window resized through many sizes must not grow it for ever.
constexpr std::size_t kMaxMetrics = 512;
}  // namespace

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  h ^= (static_cast<std::size_t>(k.pixelSize) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
  h ^= (static_cast<std::size_t>(k.rgb) * 0xC2B2AE3D27D4EB4Full) + (h << 6) + (h >> 2);
  return h;
}

TextCache::TextCache(SDL_Renderer* renderer, TTF_Font* font, std::size_t capacity)
    : renderer_(renderer), font_(font), capacity_(std::max<std::size_t>(capacity, 1)) {}

void TextCache::UseSize(int pixelSize) {
  if (fontSize_ == pixelSize) return;
  TTF_SetFontSize(font_, pixelSize);
  fontSize_ = pixelSize;
}

TextCache::Metrics TextCache::MetricsFor(int pixelSize) {
  if (pixelSize <= 0) return {};
  if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
  UseSize(pixelSize);
  const Metrics m{TTF_FontHeight(font_), TTF_FontLineSkip(font_)};
  if (metrics_.size() >= kMaxMetrics) metrics_.clear();
  metrics_.emplace(pixelSize, m);
  return m;
}

TextCache::Line TextCache::Get(std::string_view text, int pixelSize, Rgb8 color) {
  if (text.empty() || pixelSize <= 0) return {};
  const KeyView key{text, pixelSize, color.packed()};
  if (auto it = index_.find(key); it != index_.end()) {
    items_.splice(items_.begin(), items_, it->second);
    const Item& item = *it->second;
    return {item.texture.get(), item.width, item.height};
  }
  return Render(text, pixelSize, color);
}

TextCache::Line TextCache::Render(std::string_view text, int pixelSize, Rgb8 color) {
  ++renders_;
  UseSize(pixelSize);
  scratch_.assign(text);  // SDL_ttf wants a terminated string
  SurfacePtr surface(
      TTF_RenderUTF8_Blended(font_, scratch_.c_str(), SDL_Color{color.r, color.g, color.b, 255}));
  TexturePtr texture;
  int w = 0, h = 0;
  if (surface) {
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    w = surface->w;
    h = surface->h;
    if (texture) {
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      // Drawn at its own size, so nearest sampling keeps the glyphs sharp.
      SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    }
  }
  // A failed render is cached too, so a bad text is not tried again every frame.
  items_.push_front(Item{std::string(text), pixelSize, color.packed(), std::move(texture), w, h});
  index_.emplace(items_.front().key(), items_.begin());
  while (items_.size() > capacity_) {
    index_.erase(items_.back().key());
    items_.pop_back();
  }
  const Item& item = items_.front();
  return {item.texture.get(), item.width, item.height};
}

}  // namespace vintrel
