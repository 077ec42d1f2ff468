#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/TextCache.h"

namespace vintrel {

// Draws a draw list with an SDL renderer, onto whatever target the renderer has: circles and
// rounded rectangles from supersampled coverage textures tinted per colour (ShapeCache), texts
// through the text cache. SDL_ttf must be initialised.
class Painter {
 public:
  static constexpr std::size_t kTextCacheLines = 384;
  static constexpr std::size_t kShapeBytes = std::size_t{48} << 20;
  // Larger rounded rectangles (overlays) are filled in pieces rather than kept as textures.
  static constexpr int kLargestRectTexture = 640 * 640;

  // Null, with `error` set, when the font cannot be opened.
  static std::unique_ptr<Painter> Create(SDL_Renderer* renderer, std::string& error);
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void Paint(const DrawList& list);
  TextCache& texts() { return *texts_; }
  ShapeCache& shapes() { return shapes_; }

 private:
  Painter(SDL_Renderer* renderer, FontPtr font);
  void Clear(const DrawCommand& c);
  void Circle(const DrawCommand& c);
  void RoundRect(const DrawCommand& c);
  void RoundRectInPieces(int x0, int y0, int w, int h, int r, const Color& color);
  void Text(const DrawCommand& c);

  SDL_Renderer* renderer_;
  FontPtr font_;
  std::unique_ptr<TextCache> texts_;
  ShapeCache shapes_;
  std::vector<TextCache::Line> lines_;
};

// 0..1 to 0..255, clamped.
std::uint8_t ToByte(float channel);

}  // namespace vintrel
