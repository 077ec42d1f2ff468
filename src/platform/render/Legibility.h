#pragma once
#include "platform/engine/Math.h"

namespace vintrel {

// Contrast as the web's accessibility guidelines measure it: relative luminance of sRGB colours,
// ratios from 1 (none) to 21 (black on white).
float RelativeLuminance(Color c);
float ContrastRatio(Color a, Color b);
// `top` painted over the opaque `below` with its alpha.
Color Over(Color top, Color below);

// Shapes need 3 : 1 against what surrounds them to be told apart, text 4.5 : 1.
inline constexpr float kShapeContrast = 3;
inline constexpr float kTextContrast = 4.5f;

// A circle that fades into the background gets a darker ring of its own colour; none (alpha 0)
// when it already stands out.
Color OutlineFor(Color fill, Color background);
// The keyboard focus ring: dark on a light background, light on a dark one.
Color FocusRingFor(Color background);

}  // namespace vintrel
