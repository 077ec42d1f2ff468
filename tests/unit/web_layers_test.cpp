#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "DrawCommands.h"
#include "platform/web/drawing/Layers.h"

namespace vintrel::testing {
namespace {

constexpr int kW = 1000, kH = 2000;

const Layer* LayerOf(const LayerPlan& plan, std::uint64_t id) {
  for (const Layer& l : plan.layers()) {
    if (l.command.id == id) return &l;
  }
  return nullptr;
}

bool InBase(const LayerPlan& plan, std::uint64_t id) {
  const auto& base = plan.base().commands;
  return std::any_of(base.begin(), base.end(), [id](const DrawCommand& c) { return c.id == id; });
}

TEST(LayerPlan, AStillScreenIsAllCanvas) {
  LayerPlan plan;
  const DrawList list = List({Clear(), Circle(2, 300, 300), Label(3, 500, 1800, "Score 1")});
  for (int frame = 0; frame < 3; ++frame) {
    plan.Update(list, {}, kW, kH, false);
    EXPECT_TRUE(plan.layers().empty());
    EXPECT_EQ(plan.base().commands.size(), 3u);
  }
}

// A slide: the circle floats once it moves, its picture drawn once and then only placed.
TEST(LayerPlan, AMovingCircleIsDrawnOnceThenOnlyPlaced) {
  LayerPlan plan;
  plan.Update(List({Clear(), Circle(2, 300, 300), Circle(3, 700, 300)}), {}, kW, kH, false);
  plan.Update(List({Clear(), Circle(2, 320, 300), Circle(3, 700, 300)}), {}, kW, kH, false);
  const Layer* first = LayerOf(plan, 2);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->redraw);
  EXPECT_FALSE(InBase(plan, 2));
  EXPECT_TRUE(InBase(plan, 3));
  const float x0 = first->x;
  const std::uint64_t key = first->key;
  plan.Update(List({Clear(), Circle(2, 360, 310), Circle(3, 700, 300)}), {}, kW, kH, false);
  const Layer* next = LayerOf(plan, 2);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->redraw);
  EXPECT_EQ(next->key, key);
  EXPECT_FLOAT_EQ(next->x - x0, 40);
  EXPECT_FLOAT_EQ(next->scale, 1);
  EXPECT_FLOAT_EQ(next->opacity, 1);
  // It stays up for the next move; placed on whole pixels, the picture is what painting shows.
  plan.Update(List({Clear(), Circle(2, 360, 310), Circle(3, 700, 300)}), {}, kW, kH, true);
  const Layer* resting = LayerOf(plan, 2);
  ASSERT_NE(resting, nullptr);
  EXPECT_FALSE(resting->redraw);
  EXPECT_TRUE(plan.dropped().empty());
}

// Each case: the frames of one circle (id 2) before the loop rests on the last; whether the
// resting frame draws its picture anew, which it must when the picture would show scaled or
// faded. Every resting picture stands on whole pixels, within half a pixel of the command.
TEST(LayerPlan, ARestingPictureShowsWhatPaintingShows) {
  struct Case {
    const char* what;
    std::vector<DrawCommand> frames;
    bool redrawn;
  };
  const Case cases[] = {
      {"slid by whole pixels", {Circle(2, 300, 300), Circle(2, 340, 300), Circle(2, 400, 320)}, false},
      {"slid between pixels", {Circle(2, 300, 300), Circle(2, 340, 300), Circle(2, 400.4f, 320.7f)}, false},
      {"grown", {Circle(2, 300, 300, 50), Circle(2, 300, 300, 60), Circle(2, 300, 300, 70)}, true},
      {"faded",
       {Circle(2, 300, 300, 100, 1), Circle(2, 310, 300, 100, 0.8f), Circle(2, 320, 300, 100, 0.6f)},
       true},
  };
  for (const Case& c : cases) {
    LayerPlan plan;
    for (const DrawCommand& frame : c.frames) plan.Update(List({Clear(), frame}), {}, kW, kH, false);
    ASSERT_NE(LayerOf(plan, 2), nullptr) << c.what;
    plan.Update(List({Clear(), c.frames.back()}), {}, kW, kH, true);
    const Layer* l = LayerOf(plan, 2);
    ASSERT_NE(l, nullptr) << c.what;
    EXPECT_EQ(l->redraw, c.redrawn) << c.what;
    EXPECT_EQ(l->scale, 1) << c.what;
    EXPECT_EQ(l->resolution, 1) << c.what;
    EXPECT_EQ(l->opacity, 1) << c.what;
    EXPECT_EQ(l->x, std::round(l->x)) << c.what;
    EXPECT_EQ(l->y, std::round(l->y)) << c.what;
    const float boxW = static_cast<float>(l->box.x1 - l->box.x0);
    EXPECT_NEAR(l->x + boxW / 2, l->command.x, 1.5f) << c.what;
    // Woken again with nothing changed, it stays where the rest put it.
    const float x = l->x;
    plan.Update(List({Clear(), c.frames.back()}), {}, kW, kH, false);
    const Layer* woken = LayerOf(plan, 2);
    ASSERT_NE(woken, nullptr) << c.what;
    EXPECT_FALSE(woken->moved) << c.what;
    EXPECT_EQ(woken->x, x) << c.what;
  }
}

// Each case: the frames of one circle (id 2) after a frame that shows the first of them (or,
// when it arrives, none); whether the last is drawn anew and how its picture is placed.
TEST(LayerPlan, GrowingShrinkingAndFadingReuseThePicture) {
  struct Case {
    const char* what;
    bool arrives;
    std::vector<DrawCommand> frames;
    bool redrawLast;
    float scale, opacity;
  };
  const Case cases[] = {
      {"arrives, then grows: drawn at twice its size",
       true,
       {Circle(2, 300, 300, 50), Circle(2, 300, 300, 80)},
       false,
       0.8f,
       1},
      {"grows past twice its size: drawn anew",
       false,
       {Circle(2, 300, 300, 40), Circle(2, 300, 300, 60), Circle(2, 300, 300, 150)},
       true,
       0.5f,
       1},
      {"shrinks",
       false,
       {Circle(2, 300, 300, 100), Circle(2, 300, 300, 90), Circle(2, 300, 300, 60)},
       false,
       0.6f / 0.9f,
       1},
      {"fades",
       false,
       {Circle(2, 300, 300, 100, 1), Circle(2, 300, 310, 100, 0.9f), Circle(2, 300, 320, 100, 0.45f)},
       false,
       1,
       0.5f},
      {"grows more opaque: drawn anew",
       false,
       {Circle(2, 300, 300, 100, 0.4f), Circle(2, 300, 310, 100, 0.5f), Circle(2, 300, 320, 100, 0.8f)},
       true,
       1,
       1},
  };
  for (const Case& c : cases) {
    LayerPlan plan;
    const DrawCommand score = Label(9, 500, 1800, "Score");
    plan.Update(c.arrives ? List({Clear(), score}) : List({Clear(), c.frames[0], score}), {}, kW, kH, false);
    for (const DrawCommand& frame : c.frames) plan.Update(List({Clear(), frame, score}), {}, kW, kH, false);
    const Layer* l = LayerOf(plan, 2);
    ASSERT_NE(l, nullptr) << c.what;
    EXPECT_EQ(l->redraw, c.redrawLast) << c.what;
    EXPECT_NEAR(l->scale, c.scale, 1e-4) << c.what;
    EXPECT_NEAR(l->opacity, c.opacity, 1e-4) << c.what;
    // The picture's box, placed, is centred where the command is drawn.
    const float boxW = static_cast<float>(l->box.x1 - l->box.x0) * l->scale * l->resolution;
    EXPECT_NEAR(l->x + boxW / 2, l->command.x, 1.5f) << c.what;
  }
}

// Something painted on the canvas after a moving circle and over it keeps the circle on the
// canvas: a layer would cover it.
TEST(LayerPlan, AMovingPieceUnderAStillOneStaysOnTheCanvas) {
  LayerPlan plan;
  plan.Update(List({Clear(), Circle(2, 300, 300), Label(3, 300, 300, "5")}), {}, kW, kH, false);
  plan.Update(List({Clear(), Circle(2, 310, 300), Label(3, 300, 300, "5")}), {}, kW, kH, false);
  EXPECT_TRUE(InBase(plan, 2));
  // Moving together, both float, in their order.
  plan.Update(List({Clear(), Circle(2, 320, 300), Label(3, 320, 300, "5")}), {}, kW, kH, false);
  ASSERT_EQ(plan.layers().size(), 2u);
  EXPECT_LT(plan.layers()[0].z, plan.layers()[1].z);
  EXPECT_EQ(plan.layers()[0].command.id, 2u);
}

// A circle and its number are one object: one picture, placed as one, even when other pieces are
// drawn between its two commands (the board draws every circle, then every number).
TEST(LayerPlan, AnObjectsCommandsFloatAsOnePicture) {
  LayerPlan plan;
  const auto frame = [&](float x, DrawText number, float d = 100, bool rest = false) {
    DrawCommand label = Label(2, x, 300, number);
    label.w *= d / 100, label.h *= d / 100, label.fontSize *= d / 100;
    plan.Update(List({Clear(), Circle(2, x, 300, d), Circle(3, 700, 300), label, Label(3, 700, 300, "4")}),
                {}, kW, kH, rest);
    return LayerOf(plan, 2);
  };
  frame(300, "5");
  const Layer* moved = frame(320, "5");
  ASSERT_NE(moved, nullptr);
  ASSERT_EQ(plan.layers().size(), 1u);
  ASSERT_EQ(moved->picture.size(), 2u);
  EXPECT_EQ(moved->picture[1].text, "5");
  EXPECT_TRUE(moved->redraw);
  EXPECT_EQ(plan.base().commands.size(), 3u);
  const float x0 = moved->x;
  const Layer* next = frame(340, "5");
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->redraw);
  EXPECT_FLOAT_EQ(next->x - x0, 20);
  for (const auto& [x, number, d, rest, redrawn, what] :
       {std::tuple{350.0f, DrawText("4"), 100.0f, false, true, "a new number is a new picture"},
        std::tuple{350.0f, DrawText("4"), 80.0f, false, false, "shrinking together"},
        std::tuple{350.0f, DrawText("4"), 80.0f, true, true, "resting, at its own size"}}) {
    const Layer* l = frame(x, number, d, rest);
    ASSERT_NE(l, nullptr) << what;
    EXPECT_EQ(l->redraw, redrawn) << what;
  }

  // Parts that move apart are drawn anew each frame; they still float together.
  plan.Update(List({Clear(), Circle(2, 400, 300), Label(2, 380, 300, "4")}), {}, kW, kH, false);
  plan.Update(List({Clear(), Circle(2, 420, 300), Label(2, 380, 300, "4")}), {}, kW, kH, false);
  ASSERT_NE(LayerOf(plan, 2), nullptr);
  EXPECT_TRUE(LayerOf(plan, 2)->redraw);

  // Another piece drawn between the two and over the first: as one picture the object would
  // show the number under it or the circle over it, so its commands float apart, stacked as the
  // list draws them.
  plan.Update(List({Clear(), Circle(2, 440, 300), Circle(3, 460, 300), Label(2, 440, 300, "4")}), {}, kW, kH,
              false);
  plan.Update(List({Clear(), Circle(2, 450, 300), Circle(3, 460, 300), Label(2, 450, 300, "4")}), {}, kW, kH,
              false);
  ASSERT_EQ(plan.layers().size(), 3u);
  const std::vector<Layer>& apart = plan.layers();
  EXPECT_EQ(apart[0].command.id, 2u);
  EXPECT_EQ(apart[1].command.id, 3u);
  EXPECT_EQ(apart[2].command.kind, DrawCommand::Kind::Text);
  EXPECT_TRUE(apart[0].z < apart[1].z && apart[1].z < apart[2].z);
  EXPECT_EQ(apart[0].picture.size(), 1u);
  // Apart again, it floats as one.
  plan.Update(List({Clear(), Circle(2, 200, 300), Circle(3, 460, 300), Label(2, 200, 300, "4")}), {}, kW, kH,
              false);
  ASSERT_NE(LayerOf(plan, 2), nullptr);
  EXPECT_EQ(LayerOf(plan, 2)->picture.size(), 2u);
}

// Faded as one picture, a marker's number would not show through its circle as painting them,
// each faded over the last, does: once the marker fades, each command floats apart.
TEST(LayerPlan, AnObjectThatFadesFloatsAsItsCommands) {
  LayerPlan plan;
  const auto frame = [&](float y, float alpha) {
    DrawCommand label = Label(5, 500, y, "+1");
    label.color.a = alpha;
    plan.Update(List({Clear(), Circle(2, 200, 300), Circle(5, 500, y, 100, alpha), label}), {}, kW, kH,
                false);
  };
  plan.Update(List({Clear(), Circle(2, 200, 300)}), {}, kW, kH, false);
  frame(900, 1);
  ASSERT_EQ(plan.layers().size(), 1u);
  const std::uint64_t whole = plan.layers()[0].key;
  frame(890, 0.9f);
  ASSERT_EQ(plan.layers().size(), 1u);
  EXPECT_TRUE(plan.layers()[0].redraw) << "drawn as it is now, faded part by part";
  EXPECT_EQ(plan.layers()[0].opacity, 1);
  frame(880, 0.8f);
  ASSERT_EQ(plan.layers().size(), 2u);
  EXPECT_EQ(plan.dropped(), std::vector<std::uint64_t>{whole});
  frame(870, 0.4f);
  ASSERT_EQ(plan.layers().size(), 2u);
  for (const Layer& l : plan.layers()) {
    EXPECT_FALSE(l.redraw);
    EXPECT_NEAR(l.opacity, 0.5f, 1e-5f);
    EXPECT_EQ(l.picture.size(), 1u);
  }
}

// A sliding piece's picture is drawn where the piece lands: resting there, it stands exactly where
// painting puts it, though the slide's frames fall between pixels.
TEST(LayerPlan, ASlidingPieceIsDrawnWhereItLands) {
  LayerPlan plan;
  const auto frame = [&](float x, float left, bool rest = false) {
    const DrawCommand c = Circle(2, x, 300.5f);
    Declared slide;
    slide.id = c.id;
    slide.slide = {left, 0, left != 0 ? 5 : 0};
    plan.Update(List({Clear(), c}), std::span<const Declared>(&slide, 1), kW, kH, rest);
    return LayerOf(plan, 2);
  };
  frame(300, 0);
  const Layer* sliding = frame(307.3f, 32.7f);
  ASSERT_NE(sliding, nullptr);
  EXPECT_TRUE(sliding->redraw);
  ASSERT_EQ(sliding->picture.size(), 1u);
  EXPECT_FLOAT_EQ(sliding->picture[0].x, 340);
  EXPECT_FLOAT_EQ(sliding->x - static_cast<float>(sliding->box.x0), 307.3f - 340);
  frame(331.1f, 8.9f);
  const Layer* landed = frame(340, 0, true);
  ASSERT_NE(landed, nullptr);
  EXPECT_FALSE(landed->redraw);
  EXPECT_EQ(landed->x, static_cast<float>(landed->box.x0));
  EXPECT_EQ(landed->y, static_cast<float>(landed->box.y0));
}

TEST(LayerPlan, NewScreensAndNewSizesAreAllCanvas) {
  LayerPlan plan;
  std::vector<DrawCommand> menu{Clear()};
  plan.Update(List(menu), {}, kW, kH, false);
  std::vector<DrawCommand> game{Clear()};
  for (int i = 0; i < LayerPlan::kNewAtOnce + 1; ++i) {
    game.push_back(
        Circle(10 + static_cast<std::uint64_t>(i), 100.0f + 80.0f * static_cast<float>(i), 500, 60));
  }
  plan.Update(List(game), {}, kW, kH, false);
  EXPECT_TRUE(plan.layers().empty()) << "a new screen";
  game.push_back(Circle(99, 500, 900));
  plan.Update(List(game), {}, kW, kH, false);
  EXPECT_NE(LayerOf(plan, 99), nullptr) << "one piece arriving";
  plan.Update(List(game), {}, kW + 1, kH, false);
  EXPECT_TRUE(plan.layers().empty()) << "a new size";
  EXPECT_EQ(plan.dropped().size(), 1u);
}

// A layer that stands still stays up when the canvas is painted around it, and goes down when
// something painted after it comes over it.
TEST(LayerPlan, StillLayersStayUpUntilCovered) {
  LayerPlan plan;
  plan.Update(List({Clear(), Circle(2, 300, 300), Label(3, 500, 1800, "Score 1")}), {}, kW, kH, false);
  plan.Update(List({Clear(), Circle(2, 330, 300), Label(3, 500, 1800, "Score 1")}), {}, kW, kH, false);
  plan.Update(List({Clear(), Circle(2, 330, 300)}), {}, kW, kH, false);
  const Layer* still = LayerOf(plan, 2);
  ASSERT_NE(still, nullptr) << "the label went and the canvas was painted";
  EXPECT_FALSE(still->moved);
  const std::uint64_t key = still->key;
  // A card too big to float (a backdrop) comes over it: it goes down onto the canvas too.
  DrawCommand card = Circle(4, 330, 300, 400);
  card.kind = DrawCommand::Kind::RoundRect;
  plan.Update(List({Clear(), Circle(2, 330, 300), card}), {}, kW, kH, false);
  EXPECT_TRUE(InBase(plan, 2));
  EXPECT_TRUE(InBase(plan, 4));
  EXPECT_EQ(plan.dropped(), std::vector<std::uint64_t>{key});
}

// Over random frames of pieces that move, grow, fade, change, arrive and go: every command is
// either on the canvas or a layer, in the list's order, and nothing the canvas paints after a
// layer overlaps it, so the layers over the canvas show what the list draws.
// A layer that goes or comes leaves the others' stacking numbers, and so their places, as they
// were: the page writes nothing for them.
TEST(LayerPlan, LayersKeepTheirStackingWhenOthersGoOrCome) {
  LayerPlan plan;
  const auto frame = [&](std::vector<std::uint64_t> ids, float x) {
    std::vector<DrawCommand> commands{Clear()};
    for (const std::uint64_t id : ids) commands.push_back(Circle(id, 150 + 100 * static_cast<float>(id), x));
    plan.Update(List(commands), {}, kW, kH, false);
  };
  frame({2, 3, 4}, 300);
  frame({2, 3, 4}, 320);  // all three move: layers
  frame({2, 3, 4}, 320);
  ASSERT_EQ(plan.layers().size(), 3u);
  const int z3 = LayerOf(plan, 3)->z, z4 = LayerOf(plan, 4)->z;
  frame({3, 4}, 320);  // the bottom one goes
  ASSERT_EQ(plan.layers().size(), 2u);
  EXPECT_EQ(LayerOf(plan, 3)->z, z3);
  EXPECT_EQ(LayerOf(plan, 4)->z, z4);
  EXPECT_FALSE(LayerOf(plan, 3)->moved);
  EXPECT_FALSE(LayerOf(plan, 4)->moved);
  frame({3, 5, 4}, 320);  // one comes between them
  ASSERT_NE(LayerOf(plan, 5), nullptr);
  EXPECT_LT(z3, LayerOf(plan, 5)->z);
  EXPECT_LT(LayerOf(plan, 5)->z, z4);
  EXPECT_EQ(LayerOf(plan, 3)->z, z3);
  EXPECT_EQ(LayerOf(plan, 4)->z, z4);
}

TEST(LayerPlan, LayersNeverCoverWhatIsDrawnAboveThem) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(150, 850), step(-40, 40);
  struct Piece {
    std::uint64_t id;
    float x, y, d, a;
  };
  std::vector<Piece> pieces;
  LayerPlan plan;
  std::uint64_t next = 10;
  std::size_t layered = 0;  // so the test cannot pass by layering nothing
  for (int frame = 0; frame < 400; ++frame) {
    if (pieces.size() < 12 && random() % 3 == 0)
      pieces.push_back({next++, place(random), place(random) * 2, 80, 1});
    if (!pieces.empty() && random() % 7 == 0) pieces.erase(pieces.begin() + random() % pieces.size());
    for (Piece& p : pieces) {
      switch (random() % 4) {
        case 0:
          p.x = std::clamp(p.x + step(random), 150.0f, 850.0f);
          break;
        case 1:
          p.d = std::clamp(p.d * 1.05f, 20.0f, 140.0f);
          break;
        case 2:
          p.a = std::max(0.05f, p.a * 0.9f);
          break;
        default:
          break;
      }
    }
    // A piece's number comes right after its circle, or (odd ids, as the board draws them)
    // after every circle.
    std::vector<DrawCommand> commands{Clear()};
    std::vector<DrawCommand> numbers;
    for (const Piece& p : pieces) {
      commands.push_back(Circle(p.id, p.x, p.y, p.d, p.a));
      (p.id % 2 == 1 ? numbers : commands).push_back(Label(p.id, p.x, p.y, frame % 5 == 0 ? "1" : "2"));
    }
    commands.insert(commands.end(), numbers.begin(), numbers.end());
    const DrawList list = List(commands);
    plan.Update(list, {}, kW, kH, frame % 50 == 49);
    std::size_t parts = 0;
    for (const Layer& l : plan.layers()) parts += l.picture.size();
    ASSERT_EQ(plan.base().commands.size() + parts, list.commands.size());
    ASSERT_EQ(plan.baseBounds().size(), plan.base().commands.size());
    for (std::size_t i = 0; i < plan.base().commands.size(); ++i) {
      const DrawCommand& c = plan.base().commands[i];
      ASSERT_EQ(plan.baseBounds()[i].area(), Drawn(c) ? BoundsOf(c, kW, kH).area() : 0) << "frame " << frame;
    }
    layered += plan.layers().size();
    for (std::size_t k = 1; k < plan.layers().size(); ++k)
      ASSERT_LT(plan.layers()[k - 1].z, plan.layers()[k].z);
    // Each layer's commands in the list: the object's, or the one it floats apart.
    const std::size_t n = list.commands.size();
    std::vector<int> layerOf(n, -1);
    for (std::size_t a = 0; a < plan.layers().size(); ++a) {
      const Layer& l = plan.layers()[a];
      PixelRect b{kW, kH, 0, 0};
      for (std::size_t i = l.at; i < n; ++i) {
        if (list.commands[i].id != l.command.id || (l.picture.size() == 1 && i != l.at)) continue;
        ASSERT_EQ(layerOf[i], -1);
        layerOf[i] = static_cast<int>(a);
        const PixelRect r = BoundsOf(list.commands[i], kW, kH);
        b = {std::min(b.x0, r.x0), std::min(b.y0, r.y0), std::max(b.x1, r.x1), std::max(b.y1, r.y1)};
      }
      // The placed picture covers the commands as they are drawn now.
      const float perPixel = l.scale * l.resolution;
      ASSERT_LE(l.x, static_cast<float>(b.x0) + 3);
      ASSERT_GE(l.x + perPixel * static_cast<float>(l.box.x1 - l.box.x0), static_cast<float>(b.x1) - 3);
    }
    // Wherever two commands overlap, the later one shows above: the canvas lies under every
    // layer, and layers stack as their commands do.
    for (std::size_t m = 0; m < n; ++m) {
      if (layerOf[m] < 0) continue;
      const int a = layerOf[m];
      for (std::size_t k = 0; k < n; ++k) {
        if (layerOf[k] == a || !Drawn(list.commands[k]) ||
            !BoundsOf(list.commands[k], kW, kH).Overlaps(BoundsOf(list.commands[m], kW, kH))) {
          continue;
        }
        if (layerOf[k] < 0) {
          ASSERT_LT(k, m) << "frame " << frame << ": a layer covers what the canvas draws after it";
        } else {
          ASSERT_EQ(k < m, plan.layers()[static_cast<std::size_t>(layerOf[k])].z < plan.layers()[a].z)
              << "frame " << frame;
        }
      }
    }
    if (frame % 50 == 49) {
      for (const Layer& l : plan.layers()) {
        ASSERT_TRUE(l.scale == 1 && l.resolution == 1 && l.opacity == 1) << "at rest, frame " << frame;
        ASSERT_EQ(l.x, std::round(l.x)) << "at rest, frame " << frame;
        ASSERT_EQ(l.y, std::round(l.y)) << "at rest, frame " << frame;
      }
    }
  }
  EXPECT_GT(layered, 400u);
}

}  // namespace
}  // namespace vintrel::testing
