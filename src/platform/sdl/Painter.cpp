/*
 * Plays a draw list onto an SDL renderer in list order, so later commands cover earlier ones.
 * Commands give the centre and size of a shape in pixels, with y growing downwards as in SDL.
 * Circles and rounded rectangles are copied from shape cache textures and text from a text cache;
 * rectangles too large for a texture are put together from a disc's quarters and plain fills. The
 * renderer is borrowed and must outlive the painter.
 */
#include "platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine/Numbers.h"
#include "platform/sdl/EmbeddedFont.h"

namespace vintrel {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(float v) {
  return SaturatingCast<int>(std::round(v));
}

Rgb8 ToRgb8(const Color& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
}

}  // namespace

// Values outside 0..1 are clamped first, so 1.2 gives 255; 0.5 is 127.5 and rounds to 128.
std::uint8_t ToByte(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return SaturatingCast<std::uint8_t>(std::round(c * 255.0f));
}

std::unique_ptr<Painter> Painter::Create(SDL_Renderer* renderer, std::string& error) {
  const auto bytes = EmbeddedFont();
  // SDL reads from this memory without copying it, so the font's bytes must stay in place as long
  // as the font is open.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands `rw` to SDL_ttf, which closes it with the font, or at once if opening fails.
  FontPtr font(rw ? TTF_OpenFontRW(rw, 1, 32) : nullptr);
  if (!font) {
    error = std::string("cannot open the built-in font: ") + TTF_GetError();
    return nullptr;
  }
  return std::unique_ptr<Painter>(new Painter(renderer, std::move(font)));
}

// texts_ is given font_'s raw pointer, so font_ must be declared before texts_ in the class or the
// cache would get an unset one.
Painter::Painter(SDL_Renderer* renderer, FontPtr font)
    : renderer_(renderer),
      font_(std::move(font)),
      texts_(std::make_unique<TextCache>(renderer, font_.get(), kTextCacheLines)),
      shapes_(renderer, kShapeBytes) {}

void Painter::Paint(const DrawList& list) {
  for (const DrawCommand& c : list.commands) {
    switch (c.kind) {
      case DrawCommand::Kind::Clear:
        Clear(c);
        break;
      case DrawCommand::Kind::Circle:
        Circle(c);
        break;
      case DrawCommand::Kind::RoundRect:
        RoundRect(c);
        break;
      case DrawCommand::Kind::Text:
        Text(c);
        break;
    }
  }
}

void Painter::Clear(const DrawCommand& c) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The command's own alpha is ignored: a clear is always opaque.
  SDL_SetRenderDrawColor(renderer_, ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), 255);
  SDL_RenderClear(renderer_);
}

void Painter::Circle(const DrawCommand& c) {
  if (c.w <= 0 || c.h <= 0 || c.color.a <= 0) return;
  // Whole pixels: the disc is made at the size it is drawn.
  const int d = std::max(1, Round(std::max(c.w, c.h)));
  SDL_Texture* tex = shapes_.Disc(d, ToRgb8(c.color), ToByte(c.color.a));
  if (tex == nullptr) return;
  // A true circle up to the largest disc is copied pixel for pixel: w = h = 20.4 at x = 100 draws
  // 20 pixels from x = 90. Ovals and larger circles stretch the texture to their exact size
  // instead.
  if (d <= ShapeCache::kLargestDisc && Round(c.w) == Round(c.h)) {
    const SDL_Rect dst{Round(c.x - static_cast<float>(d) / 2), Round(c.y - static_cast<float>(d) / 2), d, d};
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
  } else {
    const SDL_FRect dst{c.x - c.w / 2, c.y - c.h / 2, c.w, c.h};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  }
}

void Painter::RoundRect(const DrawCommand& c) {
  if (c.w <= 0 || c.h <= 0 || c.color.a <= 0) return;
  // Whole pixels, so that a rectangle drawn in pieces has no gaps or overlaps, which a
  // translucent fill would show as seams.
  const int x0 = Round(c.x - c.w / 2), x1 = Round(c.x + c.w / 2);
  const int y0 = Round(c.y - c.h / 2), y1 = Round(c.y + c.h / 2);
  // Taken from the rounded edges rather than rounded itself, so rectangles sharing an edge meet on
  // the same pixel. A width of 0.4 at x = 10 has both edges at 10 and draws nothing.
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  // At most half the shorter side, so corners cannot overlap, and at most half the largest disc,
  // as the pieces need a disc of 2 * r. A 100 x 30 box with radius 28 gets 15.
  const int r = std::clamp(Round(c.radius), 0, std::min({w / 2, h / 2, ShapeCache::kLargestDisc / 2}));
  // The limit is on area. A rectangle above it, or one whose texture cannot be had, is drawn in
  // pieces.
  if (static_cast<long>(w) * h <= kLargestRectTexture) {
    if (SDL_Texture* tex = shapes_.RoundRect(w, h, r, ToRgb8(c.color), ToByte(c.color.a))) {
      const SDL_Rect dst{x0, y0, w, h};
      SDL_RenderCopy(renderer_, tex, nullptr, &dst);
      return;
    }
  }
  RoundRectInPieces(x0, y0, w, h, r, c.color);
}

// Four corners and three bands cover each pixel exactly once, which keeps a translucent fill even.
// For 100 x 60 with r = 10 the bands are 80 x 10 twice and 100 x 40, and the corners 10 x 10 each:
// 6000 pixels in all.
void Painter::RoundRectInPieces(int x0, int y0, int w, int h, int r, const Color& color) {
  const int x1 = x0 + w, y1 = y0 + h;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  SDL_Texture* tex = r > 0 ? shapes_.Disc(2 * r, ToRgb8(color), ToByte(color.a)) : nullptr;
  // With no radius, or no disc to be had, the rectangle gets square corners.
  if (tex == nullptr) {
    const SDL_Rect all{x0, y0, w, h};
    SDL_RenderFillRect(renderer_, &all);
    return;
  }
  // The corners are the quarters of a disc of the corner's size, copied as they are.
  const SDL_Rect corners[4][2] = {{{0, 0, r, r}, {x0, y0, r, r}},
                                  {{r, 0, r, r}, {x1 - r, y0, r, r}},
                                  {{0, r, r, r}, {x0, y1 - r, r, r}},
                                  {{r, r, r, r}, {x1 - r, y1 - r, r, r}}};
  for (const auto& [src, dst] : corners) SDL_RenderCopy(renderer_, tex, &src, &dst);
  const SDL_Rect bands[3] = {
      {x0 + r, y0, w - 2 * r, r}, {x0 + r, y1 - r, w - 2 * r, r}, {x0, y0 + r, w, h - 2 * r}};
  for (const SDL_Rect& band : bands) {
    // A band can be empty: at 100 x 30 with r = 15 the middle one has no height.
    if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
  }
}

void Painter::Text(const DrawCommand& c) {
  if (c.text.empty() || c.color.a <= 0) return;
  int size = Round(c.fontSize);
  if (size < 1) return;
  const Rgb8 rgb = ToRgb8(c.color);
  const std::string_view text = c.text;

  int widest = 0, blockHeight = 0;
  TextCache::Metrics metrics;
  // Fetches each line at the given size and measures the block. lines_ is shared by all text
  // commands, so it is emptied first. A closing newline adds an empty last line that still takes
  // up height.
  auto layout = [&](int pixelSize) {
    lines_.clear();
    widest = 0;
    std::size_t at = 0;
    for (;;) {
      const std::size_t end = text.find('\n', at);
      const std::string_view line = text.substr(at, end == std::string_view::npos ? text.npos : end - at);
      lines_.push_back(texts_->Get(line, pixelSize, rgb));
      widest = std::max(widest, lines_.back().width);
      if (end == std::string_view::npos) break;
      at = end + 1;
    }
    metrics = texts_->MetricsFor(pixelSize);
    // At least one line was pushed, so size() - 1 cannot wrap. Two lines with a skip of 40 and a
    // height of 38 make 78.
    blockHeight = static_cast<int>(lines_.size() - 1) * metrics.lineSkip + metrics.height;
  };
  layout(size);
  // A text larger than its box (a narrow window, a long link) shrinks until it fits.
  float fit = 1;
  // A box side of 0 or less sets no limit. Otherwise the tighter side wins: 500 pixels of text in
  // a box 400 wide gives 0.8, turning size 40 into 32.
  if (c.w > 0 && static_cast<float>(widest) > c.w) fit = std::min(fit, c.w / static_cast<float>(widest));
  if (c.h > 0 && static_cast<float>(blockHeight) > c.h)
    fit = std::min(fit, c.h / static_cast<float>(blockHeight));
  if (fit < 1) {
    // Rounded down so that rounding does not enlarge the text again, and never below 1. The second
    // layout is the last; its result is drawn as measured.
    size = std::max(1, SaturatingCast<int>(std::floor(static_cast<float>(size) * fit)));
    layout(size);
  }

  const std::uint8_t alpha = ToByte(c.color.a);
  const float top = c.y - static_cast<float>(blockHeight) / 2;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const TextCache::Line& line = lines_[i];
    // A skipped line keeps its place, since the position below comes from i.
    if (line.texture == nullptr) continue;
    const float width = static_cast<float>(line.width);
    float left = c.x - width / 2;
    if (c.align == TextAlign::Left) left = c.x - c.w / 2;
    if (c.align == TextAlign::Right) left = c.x + c.w / 2 - width;
    // The top is rounded once and whole line skips are added, so the spacing stays even.
    const SDL_Rect dst{Round(left), Round(top) + static_cast<int>(i) * metrics.lineSkip, line.width,
                       line.height};
    // Set before each copy, because the cache is asked by text, size and colour without alpha, and
    // one texture may serve texts of different opacity.
    SDL_SetTextureAlphaMod(line.texture, alpha);
    SDL_RenderCopy(renderer_, line.texture, nullptr, &dst);
  }
}

}  // namespace vintrel
