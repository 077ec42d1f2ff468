/*
 * Checks the text record that lets a broken-off game go on: that it reads back as written, that
 * the menu offers it, that continuing restores board, scores and random state, and when it is
 * dropped. The tests put records straight into the keptGames store and then load the menu, which
 * reads them as it loads, so a record must be written first. A table of damaged records goes
 * through the same menu path, where each must be set aside and not offered.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "game/KeptGame.h"
#include "platform/render/Components.h"

namespace vintrel {
namespace {

// A 4 x 4 game of 12 points with three circles.
constexpr const char* kGood =
    "vintrel-kept 1\ngrid 4\nscore 12\nrandom 987654321\n"
    "circle -1.5 0.5 5 0\ncircle 0.5 0.5 3 4\ncircle 1.5 -1.5 1 2\nend\n";

// The leading :: picks GoogleTest's namespace; plain testing here is vintrel::testing. GoogleTest
// builds a new fixture for each test, and with it a new world.
struct KeptGameTest : ::testing::Test, testing::GameWorld {
  Button* ContinueButton(int n) { return FindButton(scene(), "Continue" + std::to_string(n)); }
};

TEST_F(KeptGameTest, TheRecordReadsBackAsItWasWritten) {
  const GridMode& four = *FindGridMode(4);
  std::string why;
  const auto game = ParseKeptGame(kGood, four, why);
  ASSERT_TRUE(game) << why;
  // Compared character by character, so kGood has to keep the writer's own order and number
  // format.
  EXPECT_EQ(FormatKeptGame(*game), kGood);
  EXPECT_EQ(game->score, 12);
  EXPECT_EQ(game->random, 987654321u);
  ASSERT_EQ(game->circles.size(), 3u);
  EXPECT_EQ(game->circles[0].cell, (Vec2{-1.5f, 0.5f}));
  // A circle line holds x, y, value and colour: "circle 1.5 -1.5 1 2" is value 1 in colour 2.
  EXPECT_EQ(game->circles[2].look.value, 1);
  EXPECT_EQ(game->circles[1].look.colour, 4);
}

TEST_F(KeptGameTest, AKeptGameIsOfferedByName) {
  keptGames.Write("Kept4", kGood);
  engine.LoadSceneNow("Menu");
  Button* button = ContinueButton(4);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->label, "Continue 4 by 4, score 12");
  EXPECT_EQ(ContinueButton(3), nullptr);
  EXPECT_EQ(ContinueButton(5), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeptGameTest, ContinueOpensTheGameWithItsBoardScoreAndBest) {
  // A best above the score, so that the two labels cannot be mixed up unnoticed.
  settings.SetInt("HighScore4", 30);
  keptGames.Write("Kept4", kGood);
  engine.LoadSceneNow("Menu");
  Press("Continue4");
  Frames();
  ASSERT_EQ(scene().name(), "Game");
  EXPECT_EQ(Manager().Score, 12);
  EXPECT_EQ(Manager().ScoreT->text, "Score \n12");
  EXPECT_EQ(Manager().HighScoreT->text, "Best \n30");
  EXPECT_EQ(engine.random().State(), 987654321u);
  std::vector<KeptCircle> live;
  VisitRunningBoard(scene(), [&](auto& b, std::string_view) { live = LiveCirclesOf(b.Circles()); });
  std::string why;
  const auto kept = ParseKeptGame(kGood, *FindGridMode(4), why);
  // The sizes must match before the loop indexes both lists; if no board was running, live is
  // still empty and the test stops here.
  ASSERT_EQ(live.size(), kept->circles.size());
  for (std::size_t i = 0; i < live.size(); ++i) {
    EXPECT_EQ(live[i].cell, kept->circles[i].cell);
    EXPECT_EQ(live[i].look.value, kept->circles[i].look.value);
    EXPECT_EQ(live[i].look.colour, kept->circles[i].look.colour);
  }
  // The same game: no second game start for the analytics.
  EXPECT_TRUE(analytics.events().empty());
}

TEST_F(KeptGameTest, ANewGameOnTheGridClearsItsRecordAndAnEndedGameKeepsNone) {
  keptGames.Write("Kept4", kGood);
  keptGames.Write("Kept3", "vintrel-kept 1\ngrid 3\nscore 0\nrandom 5\ncircle 0 0 3 1\nend\n");
  StartGame(4);
  EXPECT_FALSE(keptGames.Read("Kept4"));
  EXPECT_TRUE(keptGames.Read("Kept3"));
  // The start alone leaves no record; after this move there is one.
  next.Release(Key::Left);
  Frames(2);
  EXPECT_TRUE(keptGames.Read("Kept4"));
  Master4::GameEnded = true;
  Frames();
  EXPECT_TRUE(Manager().closed());
  EXPECT_FALSE(keptGames.Read("Kept4"));
}

struct Damaged {
  // Becomes part of the test's name, so it must be valid there (letters and digits) and differ
  // from row to row.
  const char* what;
  std::string record;
};

class DamagedRecord : public KeptGameTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedRecord, IsSetAsideWithALogLineAndNoContinue) {
  keptGames.Write("Kept4", GetParam().record);
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(ContinueButton(4), nullptr);
  EXPECT_FALSE(keptGames.Read("Kept4"));
  ASSERT_TRUE(keptGames.setAside().contains("Kept4"));
  EXPECT_EQ(keptGames.setAside().at("Kept4"), GetParam().record);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("kept game: the 4 by 4 game could not be read back ("))
      << log.lines()[0];
  // Once set aside it is never read again.
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(log.lines().size(), 1u);
}

// Changes the first match only. If from does not occur, find gives npos and replace throws
// std::out_of_range, so a row that no longer fits kGood cannot pass on an undamaged record.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

const std::string good = kGood;

// Some values sit just past a limit: 4294967296 is 2 to the 32nd, and cell centres on this board
// lie at -1.5, -0.5, 0.5 and 1.5, so 2.5 is off it and 1 is between two of them. The mid-line cut
// keeps 8 characters of "circle 0.5", leaving "circle 0".
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecord,
    ::testing::Values(Damaged{"TruncatedMidLine", good.substr(0, good.find("circle 0.5") + 8)},
                      Damaged{"TruncatedBeforeItsEnd", Replaced(good, "end\n", "")}, Damaged{"Empty", ""},
                      Damaged{"AnotherVersion", Replaced(good, "vintrel-kept 1", "vintrel-kept 2")},
                      Damaged{"AnotherGrid", Replaced(good, "grid 4", "grid 5")},
                      Damaged{"NegativeScore", Replaced(good, "score 12", "score -1")},
                      Damaged{"ScoreBeyond32Bits", Replaced(good, "score 12", "score 4294967296")},
                      Damaged{"RandomNotANumber", Replaced(good, "random 987654321", "random x")},
                      Damaged{"NumberAboveTheStart", Replaced(good, "0.5 0.5 3 4", "0.5 0.5 6 4")},
                      Damaged{"NumberZero", Replaced(good, "0.5 0.5 3 4", "0.5 0.5 0 4")},
                      Damaged{"ColourOutsideThePalette", Replaced(good, "0.5 0.5 3 4", "0.5 0.5 3 5")},
                      Damaged{"CellOffTheBoard", Replaced(good, "circle 1.5 -1.5", "circle 2.5 -1.5")},
                      Damaged{"CellBetweenCentres", Replaced(good, "circle 1.5 -1.5", "circle 1 -1.5")},
                      Damaged{"TwoCirclesOnOneCell", Replaced(good, "circle 1.5 -1.5", "circle 0.5 0.5")},
                      Damaged{"NoCircle", "vintrel-kept 1\ngrid 4\nscore 0\nrandom 1\nend\n"},
                      Damaged{"MoreAfterItsEnd", good + "circle 1.5 1.5 2 2\n"},
                      Damaged{"CarriageReturns", Replaced(good, "grid 4\n", "grid 4\r\n")},
                      Damaged{"SomeoneElsesText", "{\"board\": [[1, 2], [3, 4]]}\n"}),
    [](const ::testing::TestParamInfo<Damaged>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace vintrel
