// What the announcements say of a frame's changes, and what they say of a real game.
#include "feedback/Announcements.h"

#include <algorithm>

#include "GameFixture.h"
#include "game/GameMg.h"

namespace vintrel {
namespace {

// The name becomes the last part of the test's name, so it has to be unique and made of letters
// and digits. An empty said means that the frame is passed over in silence.
struct SayCase {
  const char* name;
  FrameChanges changes;
  const char* said;
};

FrameChanges Started(int score, int best) {
  FrameChanges c;
  c.sceneStarted = true;
  c.gameStarted = GameStart{score, best};
  return c;
}
FrameChanges Point(int points, int score) {
  FrameChanges c;
  c.points = points;
  c.score = score;
  return c;
}
// Builds on Point, so the last point and the end fall in one frame. Finished(1, 3, 3, true)
// carries both, yet the score of 3 must be said once.
FrameChanges Finished(int lastPoints, int score, int best, bool newBest) {
  FrameChanges c = Point(lastPoints, score);
  c.endShown = true;
  c.finished = GameResult{score, best, newBest};
  return c;
}
FrameChanges WithCard(FrameChanges c, const char* card) {
  c.rateCard = card;
  return c;
}
// Sets score but leaves points at its default: a score that comes without a point must not be
// spoken.
FrameChanges Moved() {
  FrameChanges c;
  c.moves.push_back(Direction::Left);
  c.moved.push_back({7, {0, 0}, {-1, 0}});
  c.score = 4;
  c.presses = 1;
  return c;
}

class Announcements : public ::testing::TestWithParam<SayCase> {};

TEST_P(Announcements, SayWhatTheFrameChanged) {
  EXPECT_EQ(Announcement(GetParam().changes), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Announcements,
    ::testing::Values(
        SayCase{"Start", Started(0, 7), "Score 0. Best 7."}, SayCase{"Point", Point(1, 5), "Score 5"},
        SayCase{"TwoPointsAtOnce", Point(2, 12), "Score 12"},
        SayCase{"End", Finished(0, 12, 14, false), "Board full. Score 12."},
        SayCase{"EndWithNewBest", Finished(0, 12, 12, true), "Board full. Score 12. New best!"},
        SayCase{"LastPointIsSaidOnceWithTheEnd", Finished(1, 3, 3, true), "Board full. Score 3. New best!"},
        SayCase{"EndWithTheRateCard", WithCard(Finished(0, 11, 11, true), "Enjoying Vintrel? Rate it"),
                "Board full. Score 11. New best! Enjoying Vintrel? Rate it"},
        SayCase{"AMoveOrPressSaysNothing", Moved(), ""},
        SayCase{"AnEndMessageAloneWaitsForTheScore",
                [] {
                  // Sets endShown and leaves finished out, which Finished cannot do. With no
                  // result there is no score to tell yet.
                  FrameChanges c;
                  c.endShown = true;
                  return c;
                }(),
                ""}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Announcer, SaysNoticesAsTheyAre) {
  std::vector<std::string> said;
  // The callback writes to said by reference, so said is declared first and outlives the
  // announcer. Four calls go in and two texts come out: the empty notice and the plain move add
  // nothing.
  Announcer announcer([&said](const std::string& text) { said.push_back(text); });
  announcer.Notice("Link copied");
  announcer.Notice("");
  announcer.OnFrameChanges(Moved());
  announcer.OnFrameChanges(Point(1, 2));
  EXPECT_EQ(said, (std::vector<std::string>{"Link copied", "Score 2"}));
}

// On the real game, from the feedback's own changes.
class AnnouncementsOfAGame : public testing::GameFixture {
 protected:
  // Listening begins before a test starts its game, so the start is heard as the first text.
  void SetUp() override { feedback.observer().Listen(announcer); }
  void FillBoard() {
    for (int x = -1; x <= 1; ++x) {
      for (int y = -1; y <= 1; ++y) Place(static_cast<float>(x), static_cast<float>(y), 9);
    }
  }
  std::vector<std::string> said;
  // Declared after said, which its callback fills, so it is also destroyed before it.
  Announcer announcer{[this](const std::string& text) { said.push_back(text); }};
};

TEST_F(AnnouncementsOfAGame, StartAPointAndTheEnd) {
  // Stored before the start, because the first text already names the best score.
  settings.SetInt("HighScore3", 7);
  StartGame(3);
  Frames();
  // The start puts a circle on (0, 0), the cell the next one needs.
  Clear();
  Place(0, 0, 1);
  next.Release(Key::Left);  // slides to -1 and counts down to 0
  Frames(4);
  Clear();
  FillBoard();
  Frames(3);
  // A score of 1 stays below the best of 7, so the end has no "New best!".
  EXPECT_EQ(said, (std::vector<std::string>{"Score 0. Best 7.", "Score 1", "Board full. Score 1."}));
}

TEST_F(AnnouncementsOfAGame, TheRateCardReadsItsOwnTexts) {
  StartGame(3);
  Frames();
  // Writes the score directly instead of playing for it, and before the fill, since the end text
  // reports it.
  scene().Find("GameManager")->GetComponent<GameMg>()->Score = 11;
  Clear();
  FillBoard();
  Frames(3);
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was said.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "Board full. Score 11. New best! Enjoying Vintrel? Rate it in the store \u2605");
}

}  // namespace
}  // namespace vintrel
