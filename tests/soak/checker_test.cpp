// The rule checker of the soak bot and the fuzzer: quiet on real play, and loud on each kind of
// fault it exists to catch, injected by hand.
#include <gtest/gtest.h>

#include <string>

#include "Bot.h"
#include "Invariants.h"
#include "Session.h"
#include "board/BoardAccess.h"
#include "board/Masters.h"
#include "game/GameMg.h"
#include "platform/render/DrawList.h"

namespace vintrel::soak {
namespace {

// Runs a real session under the checker, frame by frame, so that a test can inject a fault between
// two frames and look for its message.
struct CheckerTest : ::testing::Test {
  // Declared before the checker and the engine reference, which both refer into it.
  Session session{1};
  InvariantChecker checker{session.settings()};
  Engine& engine = session.engine();
  InputFrame next;
  bool dropEvents = false;

  void Frame() {
    engine.Tick(next);
    next.Clear();
    const std::vector<AnalyticsEvent> none;
    // Taken even when they are dropped, so that a withheld event cannot turn up in a later frame.
    const auto& events = session.analytics().TakeRecent();
    checker.AfterFrame(engine, dropEvents ? none : events);
  }
  void Press(const char* operation) {
    Button* b = FindButton(*engine.scene(), operation);
    ASSERT_NE(b, nullptr) << operation;
    // The checker must see the state before the press changes it.
    checker.BeforePress(engine, operation);
    b->Press();
  }
  void StartGame3() {
    engine.LoadSceneNow("Menu");
    Press("fThreStart");
    Frame();
  }
  GameMg& Manager() { return *engine.scene()->Find("GameManager")->GetComponent<GameMg>(); }
  // Swipes round and round, a pause after each, until the board is full.
  void PlayToTheEnd(int maxMoves = 500) {
    for (int i = 0; i < maxMoves && !Manager().closed(); ++i) {
      next.Release(static_cast<Key>(i % 4));
      // Up to eight frames for each swipe, cut short once the game closes.
      for (int f = 0; f < 8 && !Manager().closed(); ++f) Frame();
    }
    ASSERT_TRUE(Manager().closed());
  }
  bool Reported(const std::string& words) const {
    for (const std::string& v : checker.violations()) {
      if (v.find(words) != std::string::npos) return true;
    }
    return false;
  }
  std::string All() const {
    std::string all;
    for (const std::string& v : checker.violations()) all += v + "\n";
    return all;
  }
};

// Four modes with two policies make eight games, replays included.
TEST_F(CheckerTest, RealPlayOfEveryGridModeBreaksNothing) {
  Bot bot(session, checker, 5);
  for (int mode : {3, 4, 5, 3}) {
    for (Policy policy : {Policy::Random, Policy::Greedy}) {
      bot.PlayGame(mode, policy, 300);
      bot.Leave(mode == 4 && policy == Policy::Random);  // the greedy game is its replay
    }
  }
  EXPECT_TRUE(checker.ok()) << All();
  const Coverage& c = checker.coverage();
  EXPECT_EQ(c.games[0] + c.games[1] + c.games[2], 8);
  EXPECT_GT(c.deaths[2], 0);
}

TEST_F(CheckerTest, AScoreThatDoesNotMatchTheDeaths) {
  StartGame3();
  Frame();
  // No circle has died yet, so the score of 1 stands against 0 deaths.
  Manager().Score += 1;  // a death scored twice
  Frame();
  EXPECT_TRUE(Reported("score 1 one frame after 0 deaths")) << All();
}

// On a 3 x 3 board the cell centres are at -1, 0 and 1, so 0.5 lies between two of them.
TEST_F(CheckerTest, TwoLiveCirclesOnOneCellAndOneOffTheCells) {
  StartGame3();
  VisitRunningBoard(*engine.scene(), [&](auto& b, std::string_view) {
    b.AppendCircle(engine.Instantiate(*b.circleNew, {0, 0, 0}));  // where the first circle stands
    b.AppendCircle(engine.Instantiate(*b.circleNew, {0.5f, 1, 0}));
  });
  Frame();
  EXPECT_TRUE(Reported("two live circles share the cell (0.000000, 0.000000)")) << All();
  EXPECT_TRUE(Reported("off the cell centres at (0.500000, 1.000000")) << All();
}

TEST_F(CheckerTest, ABoardThatReportsFullTooEarly) {
  StartGame3();
  // One circle is live, far from the nine that fill this board.
  Master3::GameEnded = true;
  Frame();
  EXPECT_TRUE(Reported("the board reports full one frame after 1 live circles")) << All();
}

TEST_F(CheckerTest, AFinishedGameWithoutItsFinishEvent) {
  StartGame3();
  // Set after StartGame3 has run its frame, so the start event was still delivered and only later
  // events are missing.
  dropEvents = true;
  PlayToTheEnd();
  EXPECT_TRUE(Reported("the game closed without a finish event")) << All();
}

TEST_F(CheckerTest, ALostBestScore) {
  StartGame3();
  PlayToTheEnd();
  ASSERT_TRUE(checker.ok()) << All();
  // With a score of at least 1 the lowered best stays at 0 or more; a stored value below zero
  // would count as 0.
  ASSERT_GT(Manager().Score, 0);
  session.settings().SetInt("HighScore3", Manager().Score - 1);
  Frame();
  EXPECT_TRUE(Reported("HighScore3 holds")) << All();
}

TEST_F(CheckerTest, GoingHomeKeepsABetterScoreAsTheBest) {
  StartGame3();
  // Swipes with two keys in turn, six frames each, and stops at a score of 2 to leave the game
  // open.
  for (int i = 0; i < 40 && Manager().Score < 2; ++i) {
    next.Release(static_cast<Key>(i % 2));
    Frame();
    for (int f = 0; f < 5; ++f) Frame();
  }
  ASSERT_GE(Manager().Score, 2);
  // The game must still be open, so that the best score can only come from the Home press and not
  // from the end of a game.
  ASSERT_FALSE(Manager().closed());
  Press("Home");
  Frame();
  EXPECT_TRUE(checker.ok()) << All();
  EXPECT_EQ(checker.expectedBest(3), session.settings().GetInt("HighScore3"));
  EXPECT_GE(checker.expectedBest(3), 2);
}

}  // namespace
}  // namespace vintrel::soak
