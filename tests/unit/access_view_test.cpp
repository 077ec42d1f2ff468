// What the keyboard and a screen reader see of the game's screens: buttons and texts in reading
// order, a focus that walks the buttons, and the board's cells with what they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/loop/SceneScreen.h"
#include "platform/render/ReadingOrder.h"
#include "scenes/ScreenForReaders.h"

namespace vintrel {
namespace {

using testing::EngineFixture;
using testing::GameFixture;
using List = std::vector<std::string>;

constexpr float kW = 1080, kH = 1920;

struct AccessScreens : GameFixture {
  List Order() {
    List ops;
    for (const PlacedItem& p : ButtonsInReadingOrder(scene(), MappingFor(scene(), kW, kH))) {
      ops.push_back(p.button->operation);
    }
    return ops;
  }
  // The layer's buttons as a reader names them, in reading order, a switch with its state.
  List Names() {
    const std::string json = ScreenForReaders(scene(), MappingFor(scene(), kW, kH), 1, 0);
    List names;
    const std::string name = R"("name":")";
    for (std::size_t at = json.find(name); at != std::string::npos; at = json.find(name, at)) {
      at += name.size();
      const std::size_t end = json.find('"', at);
      names.push_back(json.substr(at, end - at));
      if (json.compare(end, 8, R"(","on":t)") == 0) names.back() += " (on)";
      if (json.compare(end, 8, R"(","on":f)") == 0) names.back() += " (off)";
    }
    return names;
  }
  // The layer as a reader goes through it: "[a button]", "# a heading", a text as it reads, and
  // "<board>" where the grid comes.
  List Reading() {
    const std::string json = ScreenForReaders(scene(), MappingFor(scene(), kW, kH), 1, 0);
    List read;
    const std::string name = R"("name":")", text = R"("text":")", board = R"({"board":)";
    for (std::size_t at = 0;;) {
      const std::size_t n = json.find(name, at), t = json.find(text, at), b = json.find(board, at);
      const std::size_t first = std::min({n, t, b});
      if (first == std::string::npos) return read;
      if (first == b) {
        read.push_back("<board>");
        at = json.find("]}}", b);
        continue;
      }
      const std::size_t start = first + (first == n ? name.size() : text.size());
      const std::size_t end = json.find('"', start);
      const std::string said = json.substr(start, end - start);
      const bool heading = json.compare(end, 16, R"(","heading":true)") == 0;
      read.push_back(first == n ? "[" + said + "]" : heading ? "# " + said : said);
      at = end;
    }
  }
  std::string Op(std::uint64_t id) {
    const Button* b = ActiveButtonOf(scene(), id);
    return b != nullptr ? b->operation : "";
  }
};

TEST_F(AccessScreens, ButtonsComeInReadingOrderOnEveryScreen) {
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(Order(), (List{"OnSoundSwitch", "OpenHelp", "fThreStart", "FourStart", "FiveStart", "OnHelp",
                           "OnModeSwitch", "OnAndroidTextSharingClick"}));
  Press("OpenHelp");
  EXPECT_EQ(Order(), (List{"OnExitHelp", "OnHelp"}));
  StartGame(3);
  EXPECT_EQ(Order(), (List{"Home", "Relaod"}));
  scene().Find("RateUI")->SetActive(true);
  EXPECT_EQ(Order(), (List{"CloseRateUI", "RateFun", "Home", "Relaod"}));
}

// The scenes name their buttons: a word caption as it reads, a glyph by what it does, and the
// switches say how they stand.
TEST_F(AccessScreens, EveryButtonIsNamedAsItReadsOrByWhatItDoes) {
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(Names(), (List{"Sound on", "Rules", "3 by 3 grid", "4 by 4 grid", "5 by 5 grid", "How to play",
                           "Light theme (off)", "Share"}));
  Press("OnSoundSwitch");
  Press("OnModeSwitch");
  EXPECT_EQ(Names().front(), "Sound off");
  EXPECT_EQ(Names()[6], "Light theme (on)");
  Press("OpenHelp");
  EXPECT_EQ(Names(), (List{"Close", "Tutorial"}));
  engine.LoadSceneNow("Tut");
  EXPECT_EQ(Names(), (List{"Next"}));
  Press("NextScene");
  EXPECT_EQ(Names(), (List{"OK"})) << "a caption that changes renames its button";
  StartGame(3);
  EXPECT_EQ(Names(), (List{"Home", "Play again"}));
  scene().Find("EndMSG")->SetActive(true);
  scene().Find("RateUI")->SetActive(true);
  EXPECT_EQ(Names(), (List{"Close", "Rate", "Home", "Play again", "Share"}));
}

// Every text a screen shows reaches the layer, among its buttons in reading order, a title as a
// heading and a text of several lines as one; the board comes where its top is, and its circles'
// numbers are its cells', not texts of their own.
TEST_F(AccessScreens, EveryScreenReadsItsTextsAndButtonsInReadingOrder) {
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(Reading(), (List{"[Sound on]", "[Rules]", "# VINTREL", "Slide the circles to zero",
                             "[3 by 3 grid]", "[4 by 4 grid]", "[5 by 5 grid]", "Swipe or use the arrow keys",
                             "[How to play]", "[Light theme]", "[Share]"}));
  Press("OpenHelp");
  EXPECT_EQ(Reading(), (List{"[Close]", "3", "\u2192", "2", "1",
                             "Every swipe slides each circle one cell and counts it down.", "0",
                             "At zero it scores a point. A full board ends the game.", "[Tutorial]"}))
      << "the rules card alone: the menu is hidden under it";
  engine.LoadSceneNow("Tut");
  Frames();
  EXPECT_EQ(Reading(),
            (List{"# HOW TO PLAY", "Slide the circles", "3", "\u2190 \u2192 \u2191 \u2193",
                  "In a game, swipe or press an arrow key: every circle with room ahead slides one cell.",
                  "[Next]"}))
      << "the tutorial's circle reads its number";
  Press("NextScene");
  EXPECT_EQ(Reading(), (List{"# COUNT DOWN", "3", "2", "1", "0",
                             "Each slide counts a circle down. At zero it vanishes: one point. A new circle "
                             "enters after every move.",
                             "A full board ends the game.", "[OK]"}));
  StartGame(3);
  EXPECT_EQ(Reading(), (List{"Score 0", "Best 0", "<board>", "[Home]", "[Play again]"}));
  scene().Find("EndMSG")->SetActive(true);
  EXPECT_EQ(Reading(), (List{"Score 0", "Best 0", "# BOARD FULL", "Tap \u21BB to play again", "<board>",
                             "[Home]", "[Play again]", "[Share]"}))
      << "the end's texts stand in the header, above the board";
  scene().Find("RateUI")->SetActive(true);
  EXPECT_EQ(Reading(), (List{"Score 0", "Best 0", "<board>", "[Close]", "# Enjoying Vintrel?",
                             "Rate it in the store \u2605", "[Rate]", "[Home]", "[Play again]", "[Share]"}))
      << "the rate card hides the end's texts";
}

// A best shown on a grid button's row reads after that button; a text with no ink reads nothing.
TEST_F(AccessScreens, ABestReadsAfterItsGridAndAnInvisibleTextNotAtAll) {
  settings.SetInt("HighScore4", 12);
  engine.LoadSceneNow("Menu");
  const List menu = Reading();
  const auto grid = std::find(menu.begin(), menu.end(), "[4 by 4 grid]");
  ASSERT_NE(grid, menu.end());
  EXPECT_EQ(*(grid + 1), "BEST 12");
  scene().Find("Subtitle")->GetComponent<ScreenText>()->color.a = 0;
  const List dimmed = Reading();
  EXPECT_EQ(std::count(dimmed.begin(), dimmed.end(), "Slide the circles to zero"), 0);
}

// Two items share a row when each one's middle is level with the other: a text beside a tall
// button joins its row, one that only reaches into its lower half reads after it.
TEST_F(EngineFixture, ATextJoinsATallButtonsRowOnlyWhenLevelWithIt) {
  Load([](Scene& scene) {
    auto place = [&scene](const char* name, Vec2 offset, Vec2 size) -> GameObject& {
      GameObject& o = scene.Create(name);
      o.AddComponent<ScreenRect>(ScreenRect{{0.5f, 0.5f}, offset, size});
      return o;
    };
    place("Tall", {0, 0}, {100, 400}).AddComponent<Button>().operation = "Tall";
    place("Level", {300, -20}, {400, 100}).AddComponent<ScreenText>().text = "Level";
    place("Lower", {-300, -150}, {400, 100}).AddComponent<ScreenText>().text = "Lower";
  });
  List read;
  for (const PlacedItem& p : ScreenInReadingOrder(scene(), MappingFor(scene(), kW, kH)))
    read.push_back(p.button != nullptr ? p.button->operation : p.screenText->text);
  EXPECT_EQ(read, (List{"Tall", "Level", "Lower"}));
}

// The input path's focus over the real scenes: Tab and Shift+Tab walk the buttons round, Enter
// presses the focused one in the next frame as a tap would, and a pointer takes the focus away.
TEST_F(AccessScreens, TabWalksTheButtonsRoundAndEnterPressesTheFocusedOne) {
  SceneScreen screen(engine, nullptr);
  InputPath path(screen);
  path.SetScreenSize(kW, kH);
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(path.focusRing(), 0u);
  EXPECT_FALSE(path.KeyDown(InputKey::Enter, false, false)) << "nothing focused, nothing to press";
  ASSERT_TRUE(path.KeyDown(InputKey::Tab, false, false));
  EXPECT_EQ(Op(path.focusRing()), "OnSoundSwitch");
  path.KeyDown(InputKey::Tab, false, true);
  EXPECT_EQ(Op(path.focusRing()), "OpenHelp") << "a held Tab repeats";
  path.KeyDown(InputKey::Tab, true, false);
  path.KeyDown(InputKey::Tab, true, false);
  EXPECT_EQ(Op(path.focusRing()), "OnAndroidTextSharingClick") << "round from the first to the last";
  // A card that hides the focused button leaves the focus on nothing; Tab starts again on the card.
  Press("OpenHelp");
  EXPECT_EQ(path.focusRing(), 0u);
  path.KeyDown(InputKey::Tab, false, false);
  EXPECT_EQ(Op(path.focusRing()), "OnExitHelp");
  path.KeyDown(InputKey::Tab, false, false);
  EXPECT_EQ(Op(path.focusRing()), "OnHelp");
  EXPECT_FALSE(path.KeyDown(InputKey::Space, false, true)) << "a held Space presses once";
  ASSERT_TRUE(path.KeyDown(InputKey::Space, false, false));
  EXPECT_EQ(scene().name(), "Menu") << "the press waits for the next frame";
  InputFrame frame;
  path.TakeFrame(frame);
  engine.Tick(frame);
  EXPECT_EQ(scene().name(), "Tut");
  EXPECT_EQ(path.focusRing(), 0u) << "a new scene has no focus";
  path.KeyDown(InputKey::Tab, false, false);
  EXPECT_NE(path.focusRing(), 0u);
  path.Down(1, {10, 10});
  EXPECT_EQ(path.focusRing(), 0u) << "pointing takes the focus away";
}

TEST_F(AccessScreens, TheLayerGetsTheBoardCellByCellInCssPixels) {
  EmptyBoard(3);
  Place(0, 1, 2);    // row 1, column 2
  Place(-1, -1, 5);  // row 3, column 1
  const ScreenMapping m = MappingFor(scene(), kW, kH);
  const std::string json = ScreenForReaders(scene(), m, 0.5, 0);
  // The top left cell's corner: a cell (pixelsPerUnit) left of and above the centre of cell 1.
  const float cell = m.pixelsPerUnit();
  const Vec2 corner = m.WorldToWindow({-1.5f, 1.5f});
  const std::string board = R"("board":{"n":3,"x":)" + std::to_string(static_cast<int>(corner.x / 2)) +
                            R"(,"y":)" + std::to_string(static_cast<int>(corner.y / 2)) + R"(,"cell":)" +
                            std::to_string(static_cast<int>(cell / 2)) +
                            R"(,"cells":["","2","","","","","5","",""]})";
  EXPECT_NE(json.find(board), std::string::npos) << json << "\nwants " << board;
  EXPECT_NE(json.find(R"({"focus":0,"items":[{"id":)"), std::string::npos) << json;
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(ScreenForReaders(scene(), m, 1, 0).find("board"), std::string::npos) << "no board, no grid";
}

}  // namespace
}  // namespace vintrel
