// Every screen at every window shape, read from the draw list: each button a target a finger hits,
// no two texts or buttons on top of each other, rows of buttons centred, texts large enough to read,
// everything inside the window (and inside the safe area a front end gives), and the end's dim
// layer over the whole window. What is checked is what each screen draws, so a button added later
// is covered as it comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "frontend/MenuController.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "game/KeptGame.h"
#include "platform/render/Legibility.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/EmbeddedFont.h"
#include "scenes/MenuRows.h"

namespace vintrel::testing {
namespace {

struct Box {
  float left, top, right, bottom;
  bool Meets(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool Holds(const Box& o) const {
    return o.left >= left - 0.5f && o.right <= right + 0.5f && o.top >= top - 0.5f &&
           o.bottom <= bottom + 0.5f;
  }
  float width() const { return right - left; }
  float height() const { return bottom - top; }
};

Box Around(float x, float y, float w, float h) {
  return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

std::string Show(const Box& b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.1f %.1f %.1f %.1f]", static_cast<double>(b.left),
                static_cast<double>(b.top), static_cast<double>(b.right), static_cast<double>(b.bottom));
  return buf;
}

// The font the desktop draws with, to measure texts as its painter lays them out: the size rounded
// to whole pixels, shrunk to fit the box, lines a line skip apart.
class Measure {
 public:
  Measure() {
    const auto bytes = EmbeddedFont();
    font_.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 32));
  }
  bool ok() const { return font_ != nullptr; }
  // The box of the text's lines and the pixel size they are drawn at.
  Box Text(const DrawCommand& c, int& drawnSize) {
    int size = static_cast<int>(std::lround(c.fontSize));
    int widest = 0, block = 0;
    Layout(c.text, size, widest, block);
    float fit = 1;
    if (c.w > 0 && static_cast<float>(widest) > c.w) fit = std::min(fit, c.w / static_cast<float>(widest));
    if (c.h > 0 && static_cast<float>(block) > c.h) fit = std::min(fit, c.h / static_cast<float>(block));
    if (fit < 1) {
      size = std::max(1, static_cast<int>(std::floor(static_cast<float>(size) * fit)));
      Layout(c.text, size, widest, block);
    }
    drawnSize = size;
    float left = c.x - static_cast<float>(widest) / 2;
    if (c.align == TextAlign::Left) left = c.x - c.w / 2;
    if (c.align == TextAlign::Right) left = c.x + c.w / 2 - static_cast<float>(widest);
    const float top = c.y - static_cast<float>(block) / 2;
    return {left, top, left + static_cast<float>(widest), top + static_cast<float>(block)};
  }

 private:
  void Layout(std::string_view text, int size, int& widest, int& block) {
    TTF_SetFontSize(font_.get(), size);
    widest = 0;
    int lines = 0;
    std::size_t at = 0;
    for (;;) {
      const std::size_t end = text.find('\n', at);
      const std::string line(text.substr(at, end == std::string_view::npos ? text.npos : end - at));
      int w = 0, h = 0;
      if (!line.empty()) TTF_SizeUTF8(font_.get(), line.c_str(), &w, &h);
      widest = std::max(widest, w);
      ++lines;
      if (end == std::string_view::npos) break;
      at = end + 1;
    }
    block = (lines - 1) * TTF_FontLineSkip(font_.get()) + TTF_FontHeight(font_.get());
  }
  FontPtr font_;
};

struct WindowShape {
  float w, h;
};
std::vector<WindowShape> Shapes() {
  std::vector<WindowShape> out;
  for (const WindowShape s :
       {WindowShape{270, 480}, {360, 640}, {400, 300}, {640, 360}, {900, 500}, {1200, 500}, {1280, 720}}) {
    out.push_back(s);
    if (s.w > s.h && s.h >= 360) out.push_back({s.h, s.w});  // a phone or tablet turned upright
  }
  // The phones and the tablet the page is tried on.
  for (const WindowShape s : {WindowShape{390, 844}, {320, 568}, {844, 390}, {820, 1180}}) out.push_back(s);
  // The desktop's smallest window and the shapes just beside it.
  const auto minW = static_cast<float>(DesktopWindow::kMinWidth),
             minH = static_cast<float>(DesktopWindow::kMinHeight);
  for (const WindowShape s : {WindowShape{minW, minH}, {minW + 40, minH}, {minW, minH + 40}})
    out.push_back(s);
  // Either side of where the landscape layout takes over.
  for (const WindowShape s : {WindowShape{1.24f * minH, minH}, {1.25f * minH, minH}}) out.push_back(s);
  return out;
}

// The smallest text a player still reads, in points.
constexpr float kSmallestText = 9;
// The most of its button's width a caption takes.
constexpr float kCaptionShare = 0.8f;

struct LayoutTable : SdlTest, GameWorld {
  Measure measure;

  struct Thing {
    std::string what;
    Box box;
    std::uint64_t id;
    bool button;
  };

  // `screen` is drawn on every shape, as a window and as a phone's page with a notch (at the top
  // upright, at the sides and a home indicator below on its side) and 8 pixels kept at every edge.
  void CheckEveryShape(const std::string& screen) {
    ASSERT_TRUE(measure.ok()) << TTF_GetError();
    for (const WindowShape s : Shapes()) {
      Check(screen, s.w, s.h, {});
      if (std::min(s.w, s.h) < 320 || std::max(s.w, s.h) < 568) continue;  // smaller than any phone
      const SafeInsets notch = s.w > s.h ? SafeInsets{47, 8, 47, 21} : SafeInsets{8, 47, 8, 8};
      Check(screen + " with a notch", s.w, s.h, notch);
    }
  }

  void Check(const std::string& screen, float w, float h, const SafeInsets& insets) {
    const std::string where =
        screen + " at " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h));
    const DrawList list = BuildDrawList(scene(), w, h, DrawOptions{.safe = insets});
    const Box window{0, 0, w, h};
    const Box safe{insets.left, insets.top, w - insets.right, h - insets.bottom};

    std::map<std::uint64_t, const GameObject*> objects;
    for (const auto& o : scene().objects()) objects[o->id()] = o.get();
    auto nameOf = [&](std::uint64_t id) {
      auto it = objects.find(id);
      return it == objects.end() ? std::string("?") : it->second->name();
    };
    auto buttonOf = [&](std::uint64_t id) -> const Button* {
      auto it = objects.find(id);
      return it == objects.end() ? nullptr : it->second->GetComponent<Button>();
    };

    std::vector<Thing> things;
    std::vector<Box> world;  // the board's cells and circles, and the tutorial's
    bool dimmed = false;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
      const DrawCommand& c = list.commands[i];
      if (c.color.a <= 0) continue;
      const Button* button = buttonOf(c.id);
      const auto* o = objects.count(c.id) ? objects[c.id] : nullptr;
      const bool onScreen = o != nullptr && o->GetComponent<ScreenRect>() != nullptr;
      if (c.kind == DrawCommand::Kind::Text && !c.glyph) {
        int size = 0;
        const Box box = measure.Text(c, size);
        const std::string what = "text \"" + std::string(c.text) + "\"";
        if (onScreen) {
          things.push_back({what, box, c.id, false});
          // A caption keeps some air inside its button: it never fills it edge to edge.
          if (button != nullptr && !button->backdrop) {
            EXPECT_LE(box.width(), kCaptionShare * c.w) << where << ": " << what << " fills its button";
          }
          EXPECT_GE(static_cast<float>(size), kSmallestText)
              << where << ": " << what << " is too small to read";
          EXPECT_TRUE(safe.Holds(box))
              << where << ": " << what << " " << Show(box) << " leaves the safe area " << Show(safe);
        } else {
          world.push_back(box);
        }
        continue;
      }
      if (c.kind == DrawCommand::Kind::Clear) continue;
      const Box box = Around(c.x, c.y, c.w, c.h);
      if (!onScreen) {
        if (!dimmed) world.push_back(box);
        continue;
      }
      if (button != nullptr && !button->backdrop && c.kind != DrawCommand::Kind::Text) {
        // A ring drawn round a circle button shares its id: the target is the fill, the last one.
        if (!things.empty() && things.back().id == c.id && things.back().button) things.pop_back();
        things.push_back({"button " + button->operation + " (" + nameOf(c.id) + ")", box, c.id, true});
        continue;
      }
      if (box.Holds(window) && c.color.a < 1 && nameOf(c.id) == "EndMSG") {
        dimmed = true;
      }
    }

    if (dimmed) CheckLegibleEnd(where, list);

    // The end's layer covers the window, edge to edge, in every shape.
    if (const GameObject* end = scene().Find("EndMSG"); end != nullptr && end->activeInHierarchy()) {
      EXPECT_TRUE(dimmed) << where << ": the end's dim layer leaves part of the window bright";
    }

    for (std::size_t i = 0; i < things.size(); ++i) {
      const Thing& t = things[i];
      if (t.button) {
        EXPECT_GE(t.box.width(), kMinTargetPoints - 0.01f) << where << ": " << t.what;
        EXPECT_GE(t.box.height(), kMinTargetPoints - 0.01f) << where << ": " << t.what;
        EXPECT_TRUE(safe.Holds(t.box))
            << where << ": " << t.what << " " << Show(t.box) << " leaves the safe area " << Show(safe);
      }
      if (t.button && !dimmed) {
        for (const Box& b : world) {
          EXPECT_FALSE(t.box.Meets(b))
              << where << ": " << t.what << " " << Show(t.box) << " covers the board " << Show(b);
          if (t.box.Meets(b)) break;
        }
      } else if (!dimmed) {
        for (const Box& b : world) {
          EXPECT_FALSE(t.box.Meets(b))
              << where << ": " << t.what << " " << Show(t.box) << " covers the board " << Show(b);
          if (t.box.Meets(b)) break;
        }
      }
      for (std::size_t j = i + 1; j < things.size(); ++j) {
        const Thing& u = things[j];
        if (t.id == u.id) continue;  // a button and its own caption
        if (!t.box.Meets(u.box)) continue;
        // A label may sit on a button, whole, as long as it meets no other text.
        if (t.button != u.button && (t.button ? t.box.Holds(u.box) : u.box.Holds(t.box))) continue;
        ADD_FAILURE() << where << ": " << t.what << " " << Show(t.box) << " overlaps " << u.what << " "
                      << Show(u.box);
      }
    }

    // Buttons side by side (the same height, the same middle) make a row, centred in the safe area.
    std::vector<const Thing*> buttons;
    for (const Thing& t : things) {
      if (t.button) buttons.push_back(&t);
    }
    std::vector<bool> used(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (used[i]) continue;
      float left = buttons[i]->box.left, right = buttons[i]->box.right;
      std::string members = buttons[i]->what;
      int count = 1;
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const Box& a = buttons[i]->box;
        const Box& b = buttons[j]->box;
        if (std::abs((a.top + a.bottom) - (b.top + b.bottom)) > 1 || std::abs(a.height() - b.height()) > 1)
          continue;
        used[j] = true;
        left = std::min(left, b.left);
        right = std::max(right, b.right);
        members += ", " + buttons[j]->what;
        ++count;
      }
      if (count < 2) continue;
      float off = (left + right) / 2 - (safe.left + safe.right) / 2;
      // A wide menu stands its grid rows in a column right of the middle: centred on that.
      const float wideScale = std::min(safe.width() / kWideCanvasWidth, safe.height() / kWideCanvasHeight);
      if (MappingFor(scene(), w, h, 1, insets).wide() && std::abs(off) > 1)
        off -= kWideMenuColumn * wideScale;
      EXPECT_LE(std::abs(off), 1) << where << ": the row " << members << " is " << off << " px off centre";
    }
  }

  // At the end every screen text reads at 4.5 : 1 on what lies behind its middle, and each of
  // the final board's numbers at 3 : 1 on its circle, both under the dim.
  void CheckLegibleEnd(const std::string& where, const DrawList& list) {
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
      const DrawCommand& t = list.commands[i];
      if (t.kind != DrawCommand::Kind::Text || t.glyph || t.color.a <= 0) continue;
      Color back{0, 0, 0, 1}, front{0, 0, 0, 1};
      bool hidden = false;  // under a card
      for (std::size_t j = 0; j < list.commands.size(); ++j) {
        const DrawCommand& c = list.commands[j];
        if (j == i) {
          front = Over(t.color, back);
          continue;
        }
        bool covers = c.kind == DrawCommand::Kind::Clear;
        if (c.kind == DrawCommand::Kind::Circle) covers = std::hypot(t.x - c.x, t.y - c.y) <= c.w / 2;
        if (c.kind == DrawCommand::Kind::RoundRect)
          covers = Around(c.x, c.y, c.w, c.h).Holds(Around(t.x, t.y, 0, 0));
        if (!covers) continue;
        back = Over(c.color, back);
        if (j > i) front = Over(c.color, front);
        hidden = hidden || (j > i && c.color.a >= 1);
      }
      if (hidden) continue;
      const bool screen = scene().Find("GameManager") != nullptr && t.w > 0;  // world texts have no box
      const float needed = screen ? kTextContrast : kShapeContrast;
      EXPECT_GE(ContrastRatio(front, back), needed)
          << where << ": \"" << t.text << "\" at " << t.x << "," << t.y
          << (MenuController::a ? " (light)" : " (dark)") << " front " << front.r << "," << front.g << ","
          << front.b << " back " << back.r << "," << back.g << "," << back.b;
    }
  }

  GameMg& Game() { return *scene().Find("GameManager")->GetComponent<GameMg>(); }

  void EndGame(int score) {
    StartGame(3);
    Game().Score = score;
    Frames();
    VisitRunningBoard(scene(), [](auto& b, std::string_view) { b.ClearCircles(); });
    for (const auto& o : scene().objects()) {
      if (o->GetComponent<Blocks>() != nullptr) engine.DestroyNow(o.get());
    }
    for (int x = -1; x <= 1; ++x) {
      for (int y = -1; y <= 1; ++y) {
        VisitRunningBoard(scene(), [&](auto& b, std::string_view) {
          b.AppendCircle(engine.Instantiate(*b.circleNew, {static_cast<float>(x), static_cast<float>(y), 0}));
        });
      }
    }
    Frames(3);
    ASSERT_TRUE(scene().Find("EndMSG")->activeSelf());
  }
};

TEST_F(LayoutTable, Menu) {
  for (const char* key : {"HighScore3", "HighScore4", "HighScore5"}) settings.SetInt(key, 99999);
  engine.LoadSceneNow("Menu");
  CheckEveryShape("menu");
}

TEST_F(LayoutTable, MenuWithKeptGames) {
  for (const char* key : {"HighScore3", "HighScore4", "HighScore5"}) settings.SetInt(key, 99999);
  for (const GridMode& mode : GridModes()) {
    KeptGame game{mode.n, 99999, 1, {}};
    const float middle = mode.n % 2 == 0 ? 0.5f : 0;  // the cell nearest the middle of the board
    game.circles.push_back({{middle, middle}, {1, 0}});
    WriteKeptGame(engine.services(), mode, game);
  }
  engine.LoadSceneNow("Menu");
  for (const char* op : {"Continue3", "Continue4", "Continue5"})
    ASSERT_NE(FindButton(scene(), op), nullptr) << op;
  CheckEveryShape("menu with kept games");
}

TEST_F(LayoutTable, HelpCard) {
  engine.LoadSceneNow("Menu");
  Press("OpenHelp");
  CheckEveryShape("help card");
}

TEST_F(LayoutTable, Game) {
  StartGame(5);
  Frames(30);
  CheckEveryShape("game");
}

TEST_F(LayoutTable, EndWithANewBest) {
  for (const int theme : {0, 1}) {
    MenuController::a = theme;
    settings.SetInt("HighScore3", 0);
    EndGame(12);
    ASSERT_TRUE(scene().Find("RateUI")->activeSelf());
    CheckEveryShape(theme ? "light rate card" : "rate card");
    Press("CloseRateUI");
    ASSERT_EQ(Game().NewBestT->text, "COOL! NEW BEST!");
    CheckEveryShape(theme ? "light end" : "end");
  }
}

TEST_F(LayoutTable, Tutorial) {
  engine.LoadSceneNow("Tut");
  Frames();
  CheckEveryShape("tutorial first page");
  Press("NextScene");
  Frames();
  CheckEveryShape("tutorial second page");
}

}  // namespace
}  // namespace vintrel::testing
