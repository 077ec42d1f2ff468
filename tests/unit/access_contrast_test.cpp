// Every colour pair the scenes draw, in both themes, against the contrast the web's accessibility
// guidelines ask for: 4.5 : 1 for text, 3 : 1 for the shapes a player must tell apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Legibility.h"
#include "scenes/Palette.h"

namespace vintrel {
namespace {

namespace p = palette;

struct Theme {
  const char* name;
  Color background;
  Color ink;    // the theme's label colour
  Color point;  // behind the point marker's "+1": a white disc, or the light board itself
  Color card;   // the rules card, which follows the theme
};

const Theme kThemes[] = {{"dark", p::kNight, p::kInk, {1, 1, 1, 1}, p::kCard},
                         {"light", p::kDay, p::kInkOnDay, p::kDay, p::kCardOnDay}};

struct Pair {
  std::string what;
  Color front;
  Color behind;  // opaque
  float needed;
};

std::vector<Pair> Pairs(const Theme& t) {
  const Color cell = Over(p::kCell, t.background);
  const Color dim = Over(p::kOverlay, t.background);
  const Color card = Over(p::kCard, dim);
  std::vector<Pair> pairs = {
      {"labels", t.ink, t.background, kTextContrast},
      {"light captions on buttons", p::kInk, p::kButton, kTextContrast},
      {"dark captions on accent buttons", p::kNumber, p::kAccent, kTextContrast},
      {"theme glyph on its button", p::kCircles[1], p::kButton, kShapeContrast},
      {"silent sound glyph on its button", Over({p::kInk.r, p::kInk.g, p::kInk.b, 0.55f}, p::kButton),
       p::kButton, kShapeContrast},
      {"end texts and score on their plate over the dim", p::kInk, Over(p::kCard, dim), kTextContrast},
      {"new best on its plate over the dim", p::kAccent, Over(p::kCard, dim), kTextContrast},
      {"rate card texts", p::kInk, card, kTextContrast},
      {"help card texts", t.ink, Over(t.card, t.background), kTextContrast},
      {"point marker", p::kNumber, t.point, kTextContrast},
      {"focus ring", FocusRingFor(t.background), t.background, kShapeContrast},
  };
  for (std::size_t i = 0; i < p::kCircles.size(); ++i) {
    const Color circle = p::kCircles[i];
    const std::string n = " " + std::to_string(i);
    pairs.push_back({"digits on circle" + n, p::kNumber, circle, kTextContrast});
    // A circle stands out by its fill or, where that fades into the board, by its outline.
    const Color outline = OutlineFor(circle, t.background);
    const Color edge = outline.a > 0 ? outline : circle;
    pairs.push_back({"circle" + n + " on the board", edge, t.background, kShapeContrast});
    pairs.push_back({"circle" + n + " on a cell", edge, cell, kShapeContrast});
    // The final board stays readable under the end's dim.
    pairs.push_back({"digits on circle" + n + " under the end's dim", Over(p::kOverlay, p::kNumber),
                     Over(p::kOverlay, circle), kShapeContrast});
  }
  return pairs;
}

TEST(Contrast, EveryPairReadsInBothThemes) {
  for (const Theme& theme : kThemes) {
    for (const Pair& pair : Pairs(theme)) {
      EXPECT_GE(ContrastRatio(pair.front, pair.behind), pair.needed) << theme.name << ": " << pair.what;
    }
  }
  // The tutorial is dark: its accent lines.
  EXPECT_GE(ContrastRatio(p::kAccent, p::kNight), kTextContrast);
}

// The outline is there for the light theme only: the dark theme's circles stand out as they are.
TEST(Contrast, OnlyCirclesThatFadeGetAnOutline) {
  for (const Color& circle : p::kCircles) {
    EXPECT_EQ(OutlineFor(circle, p::kNight).a, 0);
    EXPECT_GT(OutlineFor(circle, p::kDay).a, 0);
  }
}

TEST(Contrast, RatiosMatchTheGuidelinesFormula) {
  EXPECT_FLOAT_EQ(ContrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21);
  EXPECT_FLOAT_EQ(ContrastRatio({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1);
  // #777 on white, the textbook borderline case: 4.48 : 1.
  EXPECT_NEAR(ContrastRatio({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, {1, 1, 1, 1}), 4.48f, 0.01f);
  const Color half = Over({0, 0, 0, 0.5f}, {1, 1, 1, 1});
  EXPECT_FLOAT_EQ(half.r, 0.5f);
}

}  // namespace
}  // namespace vintrel
