// The feedback observer on the real game: what a frame changed, and the sounds and pulses made
// of it.
#include <algorithm>

#include "GameFixture.h"
#include "feedback/BoardMotion.h"
#include "frontend/SoundSetting.h"
#include "game/GameMg.h"

namespace vintrel {
namespace {

using testing::GameFixture;

// Keeps every frame's changes that had anything in them.
struct Changes : FrameChangeListener {
  std::vector<FrameChanges> frames;
  void OnFrameChanges(const FrameChanges& c) override { frames.push_back(c); }
  std::vector<Direction> Moves() const {
    std::vector<Direction> all;
    for (const auto& f : frames) all.insert(all.end(), f.moves.begin(), f.moves.end());
    return all;
  }
};

class Feedback : public GameFixture {
 protected:
  void SetUp() override { feedback.observer().Listen(changes); }

  std::vector<std::string> Sounds() const {
    std::vector<std::string> names;
    for (const SoundRecord& s : feedback.record().sounds()) names.emplace_back(SoundName(s.sound));
    return names;
  }
  std::vector<int> Pulses() const {
    std::vector<int> ms;
    for (const PulseRecord& p : feedback.record().pulses()) ms.push_back(p.milliseconds);
    return ms;
  }
  void Key(vintrel::Key k) {
    next.Release(k);
    Frames();
  }
  // A full 3 x 3 board of circles that no move will kill soon.
  void FillBoard() {
    for (int x = -1; x <= 1; ++x) {
      for (int y = -1; y <= 1; ++y) Place(static_cast<float>(x), static_cast<float>(y), 9);
    }
  }

  Changes changes;
};

TEST_F(Feedback, ADeathScoresAPointWithAShortPulse) {
  EmptyBoard(3);
  Place(0, 0, 1);
  Key(Key::Left);  // slides to -1 and counts down to 0
  Frames(3);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"move", "point"}));
  EXPECT_EQ(Pulses(), std::vector<int>{SoundFeedback::kPointPulseMs});
}

TEST_F(Feedback, AKeyThatMovesNothingIsBlocked) {
  EmptyBoard(3);
  GameObject* c = Place(-1, 0, 5);
  Key(Key::Left);
  EXPECT_EQ(At(c), (Vec2{-1, 0}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"blocked"});
  ASSERT_FALSE(changes.frames.empty());
  const FrameChanges& f = changes.frames.back();
  EXPECT_EQ(f.blocked, Direction::Left);
  EXPECT_TRUE(f.moved.empty());
  EXPECT_TRUE(Pulses().empty());
}

TEST_F(Feedback, AMoveSaysWhichCircleWentFromWhichCellToWhich) {
  EmptyBoard(3);
  GameObject* c = Place(1, 0, 5);
  Frames();
  Key(Key::Left);
  const FrameChanges& f = changes.frames.back();
  ASSERT_EQ(f.moved.size(), 1u);
  EXPECT_EQ(f.moved[0].id, c->id());
  EXPECT_EQ(f.moved[0].from, (Vec2{1, 0}));
  EXPECT_EQ(f.moved[0].to, (Vec2{0, 0}));
  EXPECT_EQ(f.moves, std::vector<Direction>{Direction::Left});
  EXPECT_FALSE(f.blocked);
  // The circle that came in on the far edge appeared; it did not move.
  EXPECT_EQ(f.created.size(), Listed().size() - 1);
}

TEST_F(Feedback, ASwipeIsAMoveAsTheBoardReadsIt) {
  EmptyBoard(3);
  Place(0, 0, 5);
  next.AddTouch({1, {500, 500}, TouchPhase::Began});
  Frames();
  next.AddTouch({1, {505, 900}, TouchPhase::Ended});  // up
  Frames();
  next.AddTouch({2, {500, 500}, TouchPhase::Began});
  Frames();
  next.AddTouch({2, {510, 505}, TouchPhase::Ended});  // a tap: too short for a swipe
  Frames();
  EXPECT_EQ(changes.Moves(), std::vector<Direction>{Direction::Up});
}

// The feedback follows the board's own reading of a swipe, its threshold as the scene set it.
TEST_F(Feedback, ASwipeTheBoardDoesNotTakeIsNoMove) {
  EmptyBoard(3);
  Place(0, 0, 5);
  VisitRunningBoard(scene(), [](auto& b, std::string_view) { b.SWIPE_THRESHOLD = 100; });
  next.AddTouch({1, {500, 500}, TouchPhase::Began});
  Frames();
  next.AddTouch({1, {500, 550}, TouchPhase::Ended});
  Frames();
  EXPECT_TRUE(changes.Moves().empty());
  EXPECT_TRUE(Sounds().empty());
}

// Of a frame's several moves the board keeps the last: one sound for the frame, blocked only when
// no circle changed cell.
TEST_F(Feedback, AFrameOfSeveralMovesSoundsOnce) {
  EmptyBoard(3);
  Place(0, 0, 5);
  engine.random().Queue(1);
  engine.random().Queue(1);
  next.Release(Key::Left);  // slides to -1
  next.Release(Key::Up);    // slides to (-1, 1)
  Frames();
  EXPECT_EQ(changes.frames.back().moves, std::vector<Direction>{Direction::Up});
  EXPECT_FALSE(changes.frames.back().blocked);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"move"});
}

TEST_F(Feedback, AFullBoardEndsWithALongPulse) {
  EmptyBoard(3);
  FillBoard();
  Frames(2);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"end"});
  EXPECT_EQ(Pulses(), std::vector<int>{SoundFeedback::kEndPulseMs});
}

// A fixture between frames is not the frame's doing: the key after a slide run from outside
// moves nothing, so it is blocked, and the slide is no part of what the frame moved.
TEST_F(Feedback, ASlideBetweenFramesIsNotTheFramesMove) {
  EmptyBoard(3);
  GameObject* c = Place(0, 0, 5);
  Frames();
  Call("forleft");
  ASSERT_EQ(At(c), (Vec2{-1, 0}));
  Key(Key::Left);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"blocked"});
  EXPECT_TRUE(changes.frames.back().moved.empty());
}

// The circles are read only in frames that may have changed them: a circle switched off in a
// frame with no move still goes, and the next move still sees where each stood.
TEST_F(Feedback, CirclesGoingInAQuietFrameAreSeen) {
  EmptyBoard(3);
  Place(1, 1, 1);
  GameObject* other = Place(1, -1, 5);
  Key(Key::Left);  // the first dies, and is switched off half a second later
  Frames(40);
  const auto gone = std::find_if(changes.frames.begin(), changes.frames.end(),
                                 [](const FrameChanges& f) { return f.moves.empty() && !f.removed.empty(); });
  ASSERT_NE(gone, changes.frames.end());
  Key(Key::Up);
  const std::vector<CircleMove>& moved = changes.frames.back().moved;
  const auto it =
      std::find_if(moved.begin(), moved.end(), [&](const CircleMove& m) { return m.id == other->id(); });
  ASSERT_NE(it, moved.end());
  EXPECT_EQ(it->from, (Vec2{0, -1}));
  EXPECT_EQ(it->to, (Vec2{0, 0}));
}

struct AfterTheEndCase {
  const char* what;
  std::vector<Touch> touches;  // none: the key
  vintrel::Key key;
  friend void PrintTo(const AfterTheEndCase& c, std::ostream* os) { *os << c.what; }
};

class FeedbackAfterTheEnd : public Feedback, public ::testing::WithParamInterface<AfterTheEndCase> {};

// A full board takes no move: its keys and swipes still run the board's moves, which move
// nothing, but they neither sound nor nudge the board.
TEST_P(FeedbackAfterTheEnd, MovesMakeNoSoundAndNoNudge) {
  BoardMotion motion(engine, feedback.observer(), false);
  EmptyBoard(3);
  FillBoard();
  Frames(2);
  ASSERT_EQ(Sounds(), std::vector<std::string>{"end"});
  const AfterTheEndCase& c = GetParam();
  if (c.touches.empty()) {
    next.Release(c.key);
  } else {
    next.AddTouch(c.touches[0]);
    Frames();
    next.AddTouch(c.touches[1]);
  }
  Frames();
  LastMove last;
  VisitRunningBoard(scene(), [&](const auto& b, std::string_view) { last = b.lastMove(); });
  EXPECT_EQ(last.frame, engine.frame()) << "the board still ran the move";
  EXPECT_EQ(Sounds(), std::vector<std::string>{"end"});
  EXPECT_TRUE(changes.frames.back().moves.empty());
  EXPECT_FALSE(changes.frames.back().blocked);
  EXPECT_EQ(motion.tracker().NudgeShift(), (Vec2{}));
}

INSTANTIATE_TEST_SUITE_P(Table, FeedbackAfterTheEnd,
                         ::testing::Values(AfterTheEndCase{"left", {}, Key::Left},
                                           AfterTheEndCase{"right", {}, Key::Right},
                                           AfterTheEndCase{"up", {}, Key::Up},
                                           AfterTheEndCase{"down", {}, Key::Down},
                                           AfterTheEndCase{"swipe",
                                                           {{1, {500, 500}, TouchPhase::Began},
                                                            {1, {500, 900}, TouchPhase::Ended}},
                                                           Key::Left}),
                         [](const auto& c) { return std::string(c.param.what); });

// The same key before the end: blocked, with its sound and the board's nudge.
TEST_F(Feedback, ABlockedKeyBeforeTheEndNudges) {
  BoardMotion motion(engine, feedback.observer(), false);
  EmptyBoard(3);
  Place(-1, 0, 5);
  Key(Key::Left);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"blocked"});
  EXPECT_NE(motion.tracker().NudgeShift(), (Vec2{}));
}

struct KeepCase {
  std::size_t keep;
  std::vector<int> steps;  // of the sounds kept, oldest first
};

class FeedbackKept : public ::testing::TestWithParam<KeepCase> {};

// A front end that shows no history keeps none, or only the latest few.
TEST_P(FeedbackKept, OnlyTheLatest) {
  testing::GameWorld world;
  RecordingFeedback record(world.engine, nullptr, nullptr, GetParam().keep);
  for (int step = 0; step < 5; ++step) {
    record.Play(Sound::Point, step);
    record.Pulse(step);
  }
  std::vector<int> steps, pulses;
  for (const SoundRecord& s : record.sounds()) steps.push_back(s.step);
  for (const PulseRecord& p : record.pulses()) pulses.push_back(p.milliseconds);
  EXPECT_EQ(steps, GetParam().steps);
  EXPECT_EQ(pulses, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Table, FeedbackKept,
                         ::testing::Values(KeepCase{0, {}}, KeepCase{2, {3, 4}},
                                           KeepCase{RecordingFeedback::kAll, {0, 1, 2, 3, 4}}),
                         [](const auto& c) {
                           return c.param.keep == RecordingFeedback::kAll
                                      ? std::string("All")
                                      : "Latest" + std::to_string(c.param.keep);
                         });

struct BestCase {
  int stored;
  bool best;
  friend void PrintTo(const BestCase& c, std::ostream* os) { *os << "stored " << c.stored; }
};

class FeedbackAtTheEnd : public Feedback, public ::testing::WithParamInterface<BestCase> {};

TEST_P(FeedbackAtTheEnd, SoundsANewBestOnlyForOne) {
  settings.SetInt("HighScore3", GetParam().stored);
  StartGame(3);
  Frames();
  scene().Find("GameManager")->GetComponent<GameMg>()->Score = 3;
  Clear();
  FillBoard();
  Frames(3);
  std::vector<std::string> want{"tap", "end"};  // the grid button, then the end
  if (GetParam().best) want.push_back("best");
  EXPECT_EQ(Sounds(), want);
  const auto finished = std::find_if(changes.frames.begin(), changes.frames.end(),
                                     [](const FrameChanges& f) { return f.finished; });
  ASSERT_NE(finished, changes.frames.end());
  EXPECT_EQ(finished->finished->score, 3);
  EXPECT_EQ(finished->finished->newBest, GetParam().best);
  EXPECT_EQ(finished->finished->best, std::max(3, GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(Best, FeedbackAtTheEnd,
                         ::testing::Values(BestCase{0, true}, BestCase{2, true}, BestCase{3, false},
                                           BestCase{40, false}),
                         [](const auto& c) { return "Stored" + std::to_string(c.param.stored); });

TEST_F(Feedback, SoundOffSilencesSoundsAndPulses) {
  settings.SetInt(kSoundKey, 0);
  EmptyBoard(3);
  Place(0, 0, 1);
  Key(Key::Left);
  Frames(3);
  Clear();
  FillBoard();
  Frames(2);
  EXPECT_GT(scene().Find("GameManager")->GetComponent<GameMg>()->Score, 0);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(Pulses().empty());
}

TEST_F(Feedback, PointsInQuickSuccessionRiseInPitch) {
  EmptyBoard(3);
  Place(1, 1, 1);
  Place(1, 0, 2);
  Key(Key::Left);  // the first dies
  Frames(5);
  Key(Key::Left);  // the second dies soon after
  Frames(SoundFeedback::kQuickFrames + 5);
  Place(1, -1, 1);
  Key(Key::Left);  // a point after a rest starts low again
  Frames(3);
  std::vector<int> steps;
  for (const SoundRecord& s : feedback.record().sounds()) {
    if (s.sound == Sound::Point) steps.push_back(s.step);
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0}));
}

TEST_F(Feedback, AGameStartsWithItsScoreAndBest) {
  settings.SetInt("HighScore4", 12);
  StartGame(4);
  const auto started = std::find_if(changes.frames.begin(), changes.frames.end(),
                                    [](const FrameChanges& f) { return f.gameStarted; });
  ASSERT_NE(started, changes.frames.end());
  EXPECT_EQ(started->gameStarted->score, 0);
  EXPECT_EQ(started->gameStarted->best, 12);
  // The grid button's press comes with the frame that switched to the game.
  EXPECT_EQ(started->presses, 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"tap"});
}

TEST_F(Feedback, TheSoundButtonSwitchesSoundAndVibrationTogether) {
  engine.LoadSceneNow("Menu");
  const auto* icon = scene().Find("SoundButton")->GetComponent<ScreenImage>();
  EXPECT_EQ(icon->icon.name, "sound");  // on when never set
  Press("OnSoundSwitch");
  Frames();
  EXPECT_EQ(settings.GetInt(kSoundKey), 0);
  EXPECT_EQ(icon->icon.name, "silent");
  EXPECT_TRUE(Sounds().empty()) << "the press that switches sound off is silent";
  Press("OnSoundSwitch");
  Frames();
  EXPECT_EQ(settings.GetInt(kSoundKey), 1);
  EXPECT_EQ(icon->icon.name, "sound");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"tap"});
  // The menu shows the stored choice when it starts again.
  settings.SetInt(kSoundKey, 0);
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(scene().Find("SoundButton")->GetComponent<ScreenImage>()->icon.name, "silent");
}

TEST_F(Feedback, TheSoundButtonLeavesEveryOtherObjectItsId) {
  engine.LoadSceneNow("Menu");
  const GameObject* sound = scene().Find("SoundButton");
  ASSERT_NE(sound, nullptr);
  EXPECT_GE(sound->id(), Engine::kFirstExtraObjectId);
  // The game's own objects count up from 1 with no gap, the templates' ids among them; what the
  // front ends added (the sound button, the bests, the card's backdrop) lies above them all.
  std::uint64_t highest = 0;
  for (const auto& o : scene().objects()) {
    if (o->id() < Engine::kFirstExtraObjectId) highest = std::max(highest, o->id());
  }
  EXPECT_EQ(engine.NextObjectId(), highest + 1);
}

}  // namespace
}  // namespace vintrel
