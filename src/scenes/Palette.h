#pragma once
#include <array>

#include "platform/engine/Math.h"

namespace vintrel::palette {

// Dark theme, the scenes' own colours.
inline constexpr Color kNight{0.086f, 0.094f, 0.122f, 1};
inline constexpr Color kInk{0.945f, 0.945f, 0.96f, 1};  // text on the dark theme
// Light theme.
inline constexpr Color kDay{0.965f, 0.953f, 0.925f, 1};
inline constexpr Color kInkOnDay{0.125f, 0.133f, 0.169f, 1};

inline constexpr Color kCell{0.5f, 0.52f, 0.58f, 0.16f};  // faint on both themes
inline constexpr Color kButton{0.27f, 0.29f, 0.35f, 1};   // a light glyph reads on it in both themes
inline constexpr Color kAccent{0.17f, 0.66f, 0.62f, 1};
inline constexpr Color kAccentOnDay{0.06f, 0.44f, 0.41f, 1};  // the accent as text on the light theme
// The end's dim: light, so the final board's numbers still read; its texts stand on cards.
inline constexpr Color kOverlay{0.05f, 0.055f, 0.07f, 0.35f};
inline constexpr Color kCard{0.16f, 0.17f, 0.21f, 1};  // opaque: nothing shows through a card
inline constexpr Color kCardOnDay{1, 1, 1, 1};
inline constexpr Color kNumber{0.08f, 0.08f, 0.1f, 1};  // dark numbers stay readable on every circle colour

// Circle colours: mid tones, so a dark number reads on each of them.
inline constexpr std::array<Color, 5> kCircles{{
    {0.937f, 0.447f, 0.388f, 1},  // coral
    {0.965f, 0.690f, 0.263f, 1},  // amber
    {0.239f, 0.725f, 0.659f, 1},  // teal
    {0.400f, 0.616f, 0.957f, 1},  // blue
    {0.733f, 0.557f, 0.925f, 1},  // violet
}};

}  // namespace vintrel::palette
