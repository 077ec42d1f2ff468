/*
 * Measures how far apart two colours are in luminance, and from that chooses the outline of a
 * shape and the colour of a focus ring.
 */
#include "platform/render/Legibility.h"

#include <algorithm>
#include <cmath>

namespace vintrel {

namespace {
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

constexpr Color kDarkRing{0.09f, 0.1f, 0.13f, 1};
constexpr Color kLightRing{1, 0.84f, 0.35f, 1};
}  // namespace

float RelativeLuminance(Color c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color top, Color below) {
  // An alpha outside 0 to 1 would give one colour a negative weight and push the mix past both.
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

Color OutlineFor(Color fill, Color background) {
  const Color opaque{fill.r, fill.g, fill.b, 1};
  if (ContrastRatio(opaque, background) >= kShapeContrast) return {0, 0, 0, 0};
  // Half the colour keeps its hue and stays well clear of a light background and its cells.
  return {fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, fill.a};
}

Color FocusRingFor(Color background) {
  // Near luminance 0.179 black and white contrast equally, about 4.58 : 1 each (1.05 / 0.229 and
  // 0.229 / 0.05), so the choice turns there.
  return RelativeLuminance(background) > 0.18f ? kDarkRing : kLightRing;
}

}  // namespace vintrel
