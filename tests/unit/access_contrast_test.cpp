// Every colour pair the scenes draw, in both themes, against the contrast the web's accessibility
// guidelines ask for: 4.5 : 1 for text, 3 : 1 for the shapes a player must tell apart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "frontend/MenuController.h"
#include "game/GridModes.h"
#include "game/KeptGame.h"
#include "platform/render/DrawList.h"
#include "platform/render/Legibility.h"
#include "scenes/Extras.h"
#include "scenes/Palette.h"

namespace vintrel {
namespace {

namespace p = palette;

struct Theme {
  const char* name;
  Color background;
  Color ink;   // the theme's label colour
  Color card;  // the rules card, which follows the theme
};

const Theme kThemes[] = {{"dark", p::kNight, p::kInk, p::kCard},
                         {"light", p::kDay, p::kInkOnDay, p::kCardOnDay}};

constexpr Color kPointDisc{1, 1, 1, 1};  // the fade turns the marker's disc white on both themes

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
      {"point marker", p::kNumber, kPointDisc, kTextContrast},
      {"point marker's disc on the board",
       OutlineFor(kPointDisc, t.background).a > 0 ? OutlineFor(kPointDisc, t.background) : kPointDisc,
       t.background, kShapeContrast},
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
}

// What a command leaves at a window pixel, over what the commands before it painted there.
bool Covers(const DrawCommand& c, Vec2 at) {
  switch (c.kind) {
    case DrawCommand::Kind::Clear:
      return true;
    case DrawCommand::Kind::Circle:
      return std::hypot(at.x - c.x, at.y - c.y) <= c.w / 2;
    case DrawCommand::Kind::RoundRect:
      return std::abs(at.x - c.x) <= c.w / 2 && std::abs(at.y - c.y) <= c.h / 2;
    case DrawCommand::Kind::Text:
      return false;  // a text is what is read, not what it is read against
  }
  return false;
}

Color BehindCommand(const DrawList& list, std::size_t text) {
  Color behind{0, 0, 0, 1};
  const Vec2 at{list.commands[text].x, list.commands[text].y};
  for (std::size_t i = 0; i < text; ++i) {
    if (Covers(list.commands[i], at)) behind = Over(list.commands[i].color, behind);
  }
  return behind;
}

// The tutorial as it draws, both pages in both themes: every text it shows (titles, the teal lines,
// the arrows, circle numbers, the button's caption) against whatever lies behind its centre.
struct TutorialContrast : ::testing::Test, testing::GameWorld {};

TEST_F(TutorialContrast, EveryTextOfBothPagesReadsInBothThemes) {
  for (const int theme : {0, 1}) {
    MenuController::a = theme;
    engine.LoadSceneNow("Tut");
    Frames();
    for (const char* page : {"first", "second"}) {
      const DrawList list = BuildDrawList(scene(), 540, 960);
      int texts = 0;
      for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Text) continue;
        ++texts;
        const Color behind = BehindCommand(list, i);
        EXPECT_GE(ContrastRatio(Over(c.color, behind), behind), kTextContrast)
            << (theme == 1 ? "light" : "dark") << ", " << page << " page: \"" << std::string_view(c.text)
            << '"';
      }
      EXPECT_GE(texts, 5) << page << " page\n" << list.ToText();
      Press("NextScene");
      Frames();
    }
  }
}

// The menu with kept games, in both themes: a best that stands beside a Continue button on the
// background, whether it was there as the menu was built or stored later by another window, reads
// as the other texts do, and follows the theme switch.
struct MenuContrast : ::testing::Test, testing::GameWorld {};

TEST_F(MenuContrast, BestsBesideContinueButtonsReadInBothThemes) {
  settings.SetInt("HighScore3", 99999);
  for (const GridMode& mode : GridModes()) {
    const float middle = mode.n % 2 == 0 ? 0.5f : 0;
    WriteKeptGame(engine.services(), mode, KeptGame{mode.n, 12, 1, {{{middle, middle}, {1, 0}}}});
  }
  engine.LoadSceneNow("Menu");
  Frames();
  settings.SetInt("HighScore5", 4321);
  ShowStoredBests(engine);
  for (const int theme : {0, 1}) {
    if (MenuController::a != theme) Press("OnModeSwitch");
    const DrawList list = BuildDrawList(scene(), 540, 960);
    int bests = 0;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
      const DrawCommand& c = list.commands[i];
      if (c.kind != DrawCommand::Kind::Text) continue;
      bests += std::string_view(c.text).starts_with("BEST");
      const Color behind = BehindCommand(list, i);
      EXPECT_GE(ContrastRatio(Over(c.color, behind), behind), kTextContrast)
          << (theme == 1 ? "light" : "dark") << ": \"" << std::string_view(c.text) << '"';
    }
    EXPECT_EQ(bests, 2) << list.ToText();
  }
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
