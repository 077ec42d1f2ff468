// The painter under SDL's dummy video driver: a software renderer into a target texture, read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "DesktopFixture.h"
#include "board/BoardAccess.h"
#include "frontend/MenuController.h"
#include "platform/sdl/EmbeddedFont.h"
#include "platform/sdl/WindowIcon.h"
#include "platform/sdl/WindowLoop.h"
#include "scenes/Palette.h"

namespace vintrel::testing {
namespace {

constexpr int kW = 540, kH = 960;

struct RenderTest : SdlTest {
  std::unique_ptr<OffscreenCanvas> canvas;
  std::unique_ptr<Painter> painter;
  DrawList list;

  void SetUp() override {
    SdlTest::SetUp();
    std::string error;
    canvas = OffscreenCanvas::Create(kW, kH, error);
    ASSERT_TRUE(canvas) << error;
    painter = Painter::Create(canvas->renderer(), error);
    ASSERT_TRUE(painter) << error;
  }
  void TearDown() override {
    painter.reset();  // its textures go before the renderer
    canvas.reset();
  }
  Picture Draw(const Scene& scene) {
    DrawScene(scene, nullptr, kW, kH, *painter, list);
    return {canvas->ReadRgba(), kW, kH};
  }
  Picture Draw(const DrawList& commands) {
    painter->Paint(commands);
    return {canvas->ReadRgba(), kW, kH};
  }
};

DrawCommand Command(DrawCommand::Kind kind, Color color, float x, float y, float w, float h) {
  DrawCommand c;
  c.kind = kind;
  c.color = color;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  return c;
}

DrawList Cleared(Color color) {
  DrawList list;
  list.commands.push_back(Command(DrawCommand::Kind::Clear, color, 0, 0, kW, kH));
  return list;
}

TEST_F(RenderTest, EverySceneDrawsAndReadsBack) {
  for (const char* name : {"Menu", "Game", "Tut"}) {
    SCOPED_TRACE(name);
    GameOnDesktop game;
    MenuController::ModeNum = 3;
    game.engine.LoadSceneNow(name);
    game.Frames(60);
    const Picture picture = Draw(game.scene());
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(ColorIs(picture.At(2, 2), palette::kNight));
    // Text and shapes with smooth edges: far more than a handful of colours.
    EXPECT_GT(picture.DistinctColors(), 40);
  }
}

TEST_F(RenderTest, BackgroundFollowsTheTheme) {
  struct Case {
    const char* scene;
    int theme;
    Color background;
  };
  for (const Case& c : {Case{"Menu", 0, palette::kNight}, Case{"Menu", 1, palette::kDay},
                        Case{"Game", 0, palette::kNight}, Case{"Game", 1, palette::kDay}}) {
    SCOPED_TRACE(std::string(c.scene) + " theme " + std::to_string(c.theme));
    GameOnDesktop game;
    MenuController::a = c.theme;
    MenuController::ModeNum = 4;
    game.engine.LoadSceneNow(c.scene);
    game.Frames(30);
    const Picture picture = Draw(game.scene());
    for (auto [x, y] :
         {std::pair{1, 1}, std::pair{kW - 2, 1}, std::pair{1, kH - 2}, std::pair{kW - 2, kH / 2}}) {
      EXPECT_TRUE(ColorIs(picture.At(x, y), c.background)) << x << ", " << y;
    }
  }
}

TEST_F(RenderTest, CircleShowsItsColourAndNumber) {
  GameOnDesktop game;
  MenuController::ModeNum = 3;
  game.engine.LoadSceneNow("Game");
  game.Frames(60);  // the pop-up is over
  const GameObject* circle = nullptr;
  VisitRunningBoard(game.scene(), [&](auto& board, std::string_view) { circle = board.Circles().at(0); });
  ASSERT_NE(circle, nullptr);
  const Color tint = circle->GetComponent<Sprite>()->color;

  const ScreenMapping m = MappingFor(game.scene(), kW, kH);
  const Vec2 centre = m.WorldToWindow({circle->position().x, circle->position().y});
  const float diameter = circle->localScale().x * m.pixelsPerUnit();
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  const Picture picture = Draw(game.scene());

  // Inside the disc, clear of the number: the circle's own colour.
  const int off = static_cast<int>(diameter * 0.36f);
  for (auto [dx, dy] : {std::pair{off, 0}, std::pair{-off, 0}, std::pair{0, off}, std::pair{0, -off}}) {
    EXPECT_TRUE(ColorIs(picture.At(cx + dx, cy + dy), tint, 2)) << dx << ", " << dy;
  }
  // The number: pixels of the text colour around the centre, and none outside the disc.
  const int r = static_cast<int>(diameter * 0.3f);
  EXPECT_GT(picture.Count(palette::kNumber, cx - r, cy - r, cx + r, cy + r), 150);
  // Beyond the disc lies the empty cell and the background.
  const int outside = static_cast<int>(diameter * 0.52f);
  EXPECT_FALSE(Near(picture.At(cx + outside, cy), tint, 40));
}

TEST_F(RenderTest, ScoreLabelIsDrawn) {
  GameOnDesktop game;
  MenuController::ModeNum = 3;
  game.engine.LoadSceneNow("Game");
  game.Frames(10);
  const GameObject* label = game.scene().Find("ScoreT");
  ASSERT_NE(label, nullptr);
  Vec2 centre, size;
  MappingFor(game.scene(), kW, kH).Locate(*label->GetComponent<ScreenRect>(), centre, size);
  const Picture picture = Draw(game.scene());
  const int x0 = static_cast<int>(centre.x - size.x / 2), x1 = static_cast<int>(centre.x + size.x / 2);
  const int y0 = static_cast<int>(centre.y - size.y / 2), y1 = static_cast<int>(centre.y + size.y / 2);
  EXPECT_GT(picture.Count(palette::kInk, x0, y0, x1, y1), 200);
  // And nothing of it spills out of its box onto the background above.
  EXPECT_EQ(picture.Count(palette::kInk, x0, 0, x1, y0 - 2), 0);
}

TEST_F(RenderTest, TranslucentRoundRectIsEvenWithoutSeams) {
  // Small rectangles come from one texture; large ones (overlays) are drawn as corners and bands,
  // which must meet exactly: an overlap would show as a lighter line, a gap as a dark one.
  struct Case {
    float x, y, w, h;
  };
  for (const Case& c : {Case{200, 300, 201.4f, 121.3f}, Case{200.5f, 300.5f, 201.4f, 121.3f},
                        Case{270.3f, 480, 500.6f, 900.2f}, Case{270.5f, 480.5f, 501, 899}}) {
    SCOPED_TRACE(std::to_string(c.w) + " at " + std::to_string(c.x));
    DrawList commands = Cleared({0, 0, 0, 1});
    DrawCommand rect = Command(DrawCommand::Kind::RoundRect, {1, 1, 1, 0.5f}, c.x, c.y, c.w, c.h);
    rect.radius = 30;
    commands.commands.push_back(rect);
    const Picture picture = Draw(commands);
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    const Rgba inside = picture.At(cx, cy);
    EXPECT_NEAR(inside.r, 128, 1);
    EXPECT_EQ(inside.a, 255) << "the picture is opaque";
    // Every pixel clear of the rounded corners has the same colour: along a row and a column
    // through the middle and over the band where the corners' squares end.
    const int halfW = static_cast<int>(c.w / 2) - 2, halfH = static_cast<int>(c.h / 2) - 2;
    for (int x = cx - halfW; x <= cx + halfW; ++x) ASSERT_EQ(picture.At(x, cy).r, inside.r) << x;
    for (int y = cy - halfH; y <= cy + halfH; ++y) ASSERT_EQ(picture.At(cx, y).r, inside.r) << y;
    for (int y = cy - halfH + 32; y <= cy + halfH - 32; ++y) {
      for (int x = cx - halfW; x <= cx + halfW; x += 7)
        ASSERT_EQ(picture.At(x, y).r, inside.r) << x << ", " << y;
    }
  }
}

TEST_F(RenderTest, ShapesAreKeptPerSizeColourAndAlphaWithinTheirBudget) {
  ShapeCache cache(canvas->renderer(), 100 * 100 * 4 * 3);  // room for three 100-pixel discs
  SDL_Texture* red = cache.Disc(100, {255, 0, 0});
  EXPECT_EQ(cache.Disc(100, {255, 0, 0}), red);
  EXPECT_EQ(cache.makes(), 1u);
  EXPECT_NE(cache.Disc(100, {255, 0, 0}, 128), red) << "alpha is part of the texture";
  EXPECT_NE(cache.Disc(100, {0, 0, 255}), red);
  EXPECT_EQ(cache.makes(), 3u);
  cache.Disc(100, {255, 0, 0});  // used again: now the newest
  cache.Disc(100, {0, 255, 0});  // over the budget: the oldest (alpha 128) goes
  EXPECT_LE(cache.bytes(), std::size_t{100 * 100 * 4 * 3});
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.Disc(100, {255, 0, 0}), red);
  EXPECT_EQ(cache.makes(), 4u);
  cache.Disc(100, {255, 0, 0}, 128);
  EXPECT_EQ(cache.makes(), 5u);
  // A rounded rectangle's corner radius is clamped to half its shorter side.
  EXPECT_EQ(cache.RoundRect(40, 20, 50, {1, 2, 3}, 255), cache.RoundRect(40, 20, 10, {1, 2, 3}, 255));
  EXPECT_EQ(cache.RoundRect(0, 20, 5, {1, 2, 3}, 255), nullptr);
}

TEST_F(RenderTest, CircleEdgeIsSmoothAndItsSizeRight) {
  for (float diameter : {9.0f, 37.0f, 143.5f, 400.0f, 900.0f}) {
    SCOPED_TRACE(diameter);
    DrawList commands = Cleared({0, 0, 0, 1});
    commands.commands.push_back(
        Command(DrawCommand::Kind::Circle, {1, 1, 1, 1}, 270, 480, diameter, diameter));
    const Picture picture = Draw(commands);
    // Along a row through the centre: coverage adds up to the diameter, give or take a pixel.
    double covered = 0;
    for (int x = 0; x < kW; ++x) covered += picture.At(x, 480).r / 255.0;
    EXPECT_NEAR(covered, std::min(diameter, static_cast<float>(kW)), 1.5);
    if (diameter > kW) continue;
    // Around the rim pixels are covered part way: a soft edge all round, no staircase.
    int partial = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const int v = picture.At(x, y).r;
        partial += v > 8 && v < 247 ? 1 : 0;
      }
    }
    EXPECT_GE(partial, static_cast<int>(2.2f * diameter)) << "the rim is about 3.14 x diameter long";
    EXPECT_LE(partial, static_cast<int>(6 * diameter) + 8) << "and about a pixel wide";
  }
}

TEST_F(RenderTest, TranslucentCircleBlendsWithItsTint) {
  DrawList commands = Cleared({0, 0, 1, 1});
  commands.commands.push_back(Command(DrawCommand::Kind::Circle, {1, 0, 0, 0.5f}, 270, 480, 100, 100));
  const Picture picture = Draw(commands);
  EXPECT_TRUE(ColorIs(picture.At(270, 480), {0.5f, 0, 0.5f, 1}, 2));
  EXPECT_TRUE(ColorIs(picture.At(270, 400), {0, 0, 1, 1}, 0));
}

TEST_F(RenderTest, TextLinesAlignInTheirBox) {
  struct Case {
    TextAlign align;
    int expectLeft, expectRight;  // columns where ink is expected (inclusive bounds of a window)
  };
  // A 400-pixel box centred at 270: from 70 to 470.
  for (const Case& c : {Case{TextAlign::Left, 70, 200}, Case{TextAlign::Center, 200, 340},
                        Case{TextAlign::Right, 340, 470}}) {
    SCOPED_TRACE(static_cast<int>(c.align));
    DrawList commands = Cleared({0, 0, 0, 1});
    DrawCommand text = Command(DrawCommand::Kind::Text, {1, 1, 1, 1}, 270, 480, 400, 200);
    text.text = "ab\nabc";
    text.fontSize = 40;
    text.align = c.align;
    commands.commands.push_back(text);
    const Picture picture = Draw(commands);
    const int ink = picture.Count({1, 1, 1, 1}, 0, 380, kW, 580, 60);
    EXPECT_GT(ink, 200);
    EXPECT_EQ(picture.Count({1, 1, 1, 1}, c.expectLeft, 380, c.expectRight, 580, 60), ink);
    // Two lines: ink above and below the centre line.
    EXPECT_GT(picture.Count({1, 1, 1, 1}, 0, 380, kW, 478, 60), 50);
    EXPECT_GT(picture.Count({1, 1, 1, 1}, 0, 482, kW, 580, 60), 50);
  }
}

TEST_F(RenderTest, TextWiderThanItsBoxShrinksIntoIt) {
  DrawList commands = Cleared({0, 0, 0, 1});
  DrawCommand text = Command(DrawCommand::Kind::Text, {1, 1, 1, 1}, 270, 480, 200, 100);
  text.text = "A line far too long for its box";
  text.fontSize = 40;
  commands.commands.push_back(text);
  const Picture picture = Draw(commands);
  const int ink = picture.Count({1, 1, 1, 1}, 0, 0, kW, kH, 100);
  EXPECT_GT(ink, 100);
  EXPECT_EQ(picture.Count({1, 1, 1, 1}, 170, 430, 370, 530, 100), ink);
}

TEST_F(RenderTest, TextFadesWithoutNewTextures) {
  GameOnDesktop game;
  game.engine.LoadSceneNow("Menu");
  DrawScene(game.scene(), nullptr, kW, kH, *painter, list);
  const std::size_t rendered = painter->texts().renders();
  EXPECT_GT(rendered, 5u);
  DrawScene(game.scene(), nullptr, kW, kH, *painter, list);
  EXPECT_EQ(painter->texts().renders(), rendered) << "the second frame renders no text again";

  // Alpha comes from the texture, so a fading text reuses its texture.
  DrawList commands = Cleared({0, 0, 0, 1});
  DrawCommand text = Command(DrawCommand::Kind::Text, {1, 1, 1, 1}, 270, 480, 0, 0);
  text.text = "+1";
  text.fontSize = 50;
  for (float a = 1; a > 0; a -= 0.1f) {
    text.color.a = a;
    commands.commands.resize(1);
    commands.commands.push_back(text);
    painter->Paint(commands);
  }
  EXPECT_EQ(painter->texts().renders(), rendered + 1);
}

TEST_F(RenderTest, OneTextureAtTwoAlphasInOneFrame) {
  // The renderer queues its copies; each must keep the alpha it was given.
  DrawList commands = Cleared({0, 0, 0, 1});
  DrawCommand text = Command(DrawCommand::Kind::Text, {1, 1, 1, 1}, 135, 480, 0, 0);
  text.text = "+1";
  text.fontSize = 60;
  commands.commands.push_back(text);
  text.x = 405;
  text.color.a = 0.3f;
  commands.commands.push_back(text);
  const Picture picture = Draw(commands);
  auto brightest = [&](int x0, int x1) {
    int best = 0;
    for (int y = 430; y < 530; ++y) {
      for (int x = x0; x < x1; ++x) best = std::max(best, picture.At(x, y).r);
    }
    return best;
  };
  EXPECT_GT(brightest(0, 270), 240);
  EXPECT_NEAR(brightest(270, 540), 77, 4);
}

TEST_F(RenderTest, TextCacheKeepsAtMostItsCapacity) {
  TextCache& cache = painter->texts();
  const std::size_t cap = cache.capacity();
  for (std::size_t i = 0; i < cap + 50; ++i) {
    EXPECT_NE(cache.Get(std::to_string(i), 20, {255, 255, 255}).texture, nullptr);
  }
  EXPECT_EQ(cache.size(), cap);
  // The least recently used went first: the newest is still there, the oldest is not.
  const std::size_t before = cache.renders();
  cache.Get(std::to_string(cap + 49), 20, {255, 255, 255});
  EXPECT_EQ(cache.renders(), before);
  cache.Get("0", 20, {255, 255, 255});
  EXPECT_EQ(cache.renders(), before + 1);
  // Size and colour are part of the key; an empty line is no texture at all.
  cache.Get("0", 21, {255, 255, 255});
  cache.Get("0", 21, {255, 0, 255});
  EXPECT_EQ(cache.renders(), before + 3);
  EXPECT_EQ(cache.Get("", 20, {255, 255, 255}).texture, nullptr);
}

TEST_F(RenderTest, BuiltInFontIsDejaVuSansBoldWithTheScenesGlyphs) {
  const auto bytes = EmbeddedFont();
  FontPtr font(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 40));
  ASSERT_TRUE(font) << TTF_GetError();
  EXPECT_STREQ(TTF_FontFaceFamilyName(font.get()), "DejaVu Sans");
  EXPECT_STREQ(TTF_FontFaceStyleName(font.get()), "Bold");
  // The pictures of the buttons and texts: house, reload, sun, moon, cross, share arrow, star,
  // times sign and the four arrows.
  for (Uint32 glyph : {0x2302u, 0x21BBu, 0x2600u, 0x263Eu, 0x2715u, 0x27A6u, 0x2605u, 0x00D7u, 0x2190u,
                       0x2191u, 0x2192u, 0x2193u}) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), glyph)) << std::hex << glyph;
  }
}

TEST_F(RenderTest, WindowIconIsTheGamesPictureAndSetsOnAWindow) {
  const IconPixels icon = WindowIconPixels();
  ASSERT_EQ(icon.width, 64);
  ASSERT_EQ(icon.height, 64);
  ASSERT_EQ(icon.rgba.size(), 64u * 64u * 4u);
  // Opaque, the night background in the corner, and some of the circles' colours inside.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < icon.rgba.size(); i += 4) {
    EXPECT_EQ(icon.rgba[i + 3], 255) << i / 4;
    colours.insert(icon.rgba[i] << 16 | icon.rgba[i + 1] << 8 | icon.rgba[i + 2]);
  }
  EXPECT_EQ(icon.rgba[0], std::lround(0.086 * 255));
  EXPECT_GT(colours.size(), 20u);
  const auto coral =
      std::lround(0.937 * 255) << 16 | std::lround(0.447 * 255) << 8 | std::lround(0.388 * 255);
  EXPECT_TRUE(colours.contains(static_cast<std::uint32_t>(coral)));
  WindowPtr window(SDL_CreateWindow("icon", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
  ASSERT_TRUE(window) << SDL_GetError();
  EXPECT_TRUE(SetWindowIcon(window.get())) << SDL_GetError();
}

}  // namespace
}  // namespace vintrel::testing
