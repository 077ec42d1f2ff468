// The one frame loop: pacing, the order of a drawn frame, pictures presented only when new.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputPath.h"
#include "platform/loop/FrameDriver.h"
#include "platform/render/Components.h"

namespace vintrel::testing {
namespace {

// Moves its object one unit right in every frame it is told to, and counts its frames.
struct Walker final : BehaviourBase<Walker> {
  int steps = 0;
  int rings = 0;
  void Ring() { ++rings; }
  void Update() override {
    if (steps > 0) {
      --steps;
      const Vec3 p = gameObject()->position();
      gameObject()->SetPosition({p.x + 1, p.y, p.z});
    }
  }
};

// Notes the frame number as each frame ends, so the order of the list is the order the frames ran
// in.
struct Watcher final : EngineObserver {
  std::vector<FrameNo> frames;
  void FrameDone(const Engine& engine) override { frames.push_back(engine.frame()); }
};

struct FrameDriverTest : EngineFixture {
  // Declared before the driver, which is built with it, so it exists first and goes last.
  ScriptedInput input;
  FrameDriver driver{engine, input};
  // Points into the loaded scene, which owns the component, so it holds only as long as that scene
  // does.
  Walker* walker = nullptr;

  void SetUp() override {
    Load([this](Scene& s) {
      s.Create("Camera").AddComponent<Camera>().orthographicSize = 3;
      GameObject& o = s.Create("Dot");
      o.AddComponent<Sprite>();
      walker = &o.AddComponent<Walker>();
    });
  }
};

TEST_F(FrameDriverTest, PacesFixedFramesAndStartsAtOnceAfterARest) {
  EXPECT_EQ(driver.Due(100.0), 1) << "the first frame runs at once";
  // Half of a 1/60 s frame has passed, so nothing is due; at 2/120 s a whole one has.
  EXPECT_EQ(driver.Due(100.0 + 1 / 120.0), 0);
  EXPECT_EQ(driver.Due(100.0 + 2 / 120.0), 1);
  // Nearly a second, some 59 frames, has gone by. Four run and the rest are dropped, which is why
  // one and a half frames later only one is due.
  EXPECT_EQ(driver.Due(101.0), 4) << "at most four a drawn frame";
  EXPECT_EQ(driver.Due(101.0 + 1.5 / 60), 1) << "and a stall is not caught up";
  driver.Rest();
  EXPECT_EQ(driver.Due(500.0), 1) << "time at rest is no game time";
}

TEST_F(FrameDriverTest, WaitingInputRunsAFrameAtOnceButOnlyOneAhead) {
  driver.Due(0);
  EXPECT_EQ(driver.Due(1 / 120.0), 0);
  input.Release(Key::Left);
  // The time is about 15.7 ms, just short of the 16.7 ms of a frame, so only the waiting release
  // can make this one due.
  EXPECT_EQ(driver.Due(2 / 120.0 - 0.001), 1) << "the release does not wait for the clock";
  input.Release(Key::Left);
  // One frame ahead already: the next must wait for real time to come.
  EXPECT_EQ(driver.Due(3 / 120.0), 0);
}

TEST_F(FrameDriverTest, PresentsOnlyAPictureThatChanged) {
  EXPECT_TRUE(driver.DrawnFrame(1, 540, 960)) << "the first picture";
  EXPECT_FALSE(driver.DrawnFrame(1, 540, 960)) << "nothing moved";
  EXPECT_FALSE(driver.DrawnFrame(0, 540, 960)) << "no logic frame, nothing new";
  walker->steps = 1;
  EXPECT_TRUE(driver.DrawnFrame(1, 540, 960));
  // A copy, so the later list can be compared with it. The single step is used up by now, and two
  // more frames must draw the same commands.
  const DrawList moved = driver.drawList();
  EXPECT_FALSE(driver.DrawnFrame(2, 540, 960));
  EXPECT_EQ(driver.drawList().commands, moved.commands);
  driver.Invalidate();
  // No logic frame runs here, so the true can come only from the invalidation.
  EXPECT_TRUE(driver.DrawnFrame(0, 540, 960)) << "the screen lost its picture";
  EXPECT_TRUE(driver.DrawnFrame(1, 270, 480)) << "another size";
}

TEST_F(FrameDriverTest, RunsEveryDueFrameBeforeTheDrawListAndTellsTheObserver) {
  Watcher watcher;
  engine.AddObserver(&watcher);
  // One step for each due frame: a frame left out would leave a step over.
  walker->steps = 3;
  EXPECT_TRUE(driver.DrawnFrame(3, 540, 960));
  EXPECT_EQ(watcher.frames, (std::vector<FrameNo>{1, 2, 3}));
  EXPECT_EQ(engine.frame(), 3);
  EXPECT_EQ(walker->steps, 0) << "the picture is of the third frame";
  driver.RunFrames(2);
  EXPECT_EQ(watcher.frames.back(), 5);
  // The watcher lives on this test's stack and the engine outlives it, so it has to be taken off
  // before the test returns.
  engine.RemoveObserver(&watcher);
}

// The page runs a few logic frames a tick while what moves is on its tracks, never past the first
// one in which something scheduled happens: the engine says which that is.
TEST_F(FrameDriverTest, TheEngineSaysItsFirstScheduledFrame) {
  EXPECT_EQ(engine.NextDueFrame(), -1) << "nothing scheduled";
  walker->Invoke(&Walker::Ring, 3 / 60.0);
  EXPECT_EQ(engine.NextDueFrame() - engine.frame(), 3);
  driver.RunFrames(1);
  EXPECT_EQ(engine.NextDueFrame() - engine.frame(), 2);
  driver.RunFrames(2);
  EXPECT_EQ(walker->rings, 1);
  EXPECT_EQ(engine.NextDueFrame(), -1) << "the call's frame came";
  walker->Destroy(walker->gameObject(), 2 / 60.0);
  EXPECT_EQ(engine.NextDueFrame() - engine.frame(), 2) << "a destruction counts too";
}

// Touch phases handed on a frame at a time: ends wait behind their beginnings.
struct Waiting final : FrameInput {
  int waiting = 0;
  int taken = 0;
  void TakeFrame(InputFrame& frame, double) override {
    frame.Clear();
    if (waiting > 0) --waiting, ++taken;
  }
  bool Busy() const override { return waiting > 0; }
  bool Urgent() const override { return waiting > 0; }
  bool TouchEndWaits() const override { return waiting > 0; }
};

TEST_F(FrameDriverTest, ATouchEndStillWaitingAfterTheFramesDueRunsInOneMoreButOnlyOneAhead) {
  Waiting waiting;
  FrameDriver d{engine, waiting};
  d.Due(0);
  waiting.waiting = 3;
  d.DrawnFrame(1, 540, 960);
  EXPECT_EQ(d.framesRun(), 2) << "the end ran in the same drawn frame as its beginning";
  EXPECT_EQ(waiting.taken, 2);
  EXPECT_EQ(d.Due(0), 0) << "a frame ahead already: the third waits for the clock";
  d.DrawnFrame(d.Due(1 / 60.0), 540, 960);
  EXPECT_EQ(d.framesRun(), 1);
  EXPECT_EQ(waiting.taken, 3);
  EXPECT_FALSE(d.DrawnFrame(0, 540, 960));
  EXPECT_EQ(d.framesRun(), 0);
}

// A screen with no buttons and nowhere to go back to.
struct Blank final : InputScreen {
  std::uint64_t ButtonAt(Vec2, float, float, float) const override { return 0; }
  const std::string* Operation(std::uint64_t) const override { return nullptr; }
  void Press(std::uint64_t) override {}
  BackTarget Back() const override { return {}; }
  void LoadSceneNow(const std::string&) override {}
};

// Loads its scene again at the end of frame `at`.
struct Reloader final : BehaviourBase<Reloader> {
  FrameNo at = 0;
  void Update() override {
    if (engine().frame() == at) ReloadScene();
  }
};

// The arrows each logic frame read, by frame number.
struct KeysSeen final : EngineObserver {
  std::map<FrameNo, std::string> keys;
  void FrameStarting(const Engine& engine) override {
    std::string k;
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) {
      if (engine.input().GetKeyUp(key)) k += std::string(KeyName(key)) + " ";
    }
    if (!k.empty()) keys[engine.frame()] = k;
  }
};

TEST_F(FrameDriverTest, AReleaseActsInTheLogicFrameOfTheTimeItCame) {
  constexpr double kT = 1.0 / 60;
  struct Case {
    const char* name;
    std::vector<double> draws;  // times of the drawn frames, in logic frames; the first after a rest
    std::vector<std::pair<double, InputKey>> releases;
    std::map<FrameNo, std::string> expected;
    FrameNo reloadAt = 0;
    bool catchUp = false;  // each release runs the frames due when it comes, as the page's ticks do
  };
  // After the rest the clock starts half a frame in: frame 1 stands for the time -0.5, frame 2
  // for 0.5, and so on; a frame takes what came after the one before it and by its own time.
  const std::vector<std::pair<double, InputKey>> fourADraw = {{0.2, InputKey::Up},   {1.0, InputKey::Right},
                                                              {1.2, InputKey::Left}, {2.0, InputKey::Down},
                                                              {3.9, InputKey::Up},   {4.1, InputKey::Left}};
  const Case cases[] = {
      {"a frame a draw",
       {0, 1, 2, 3},
       {{0.6, InputKey::Up}, {1.2, InputKey::Left}, {2.7, InputKey::Down}},
       {{2, "up "}, {3, "left "}, {4, "down "}}},
      {"four a draw",
       {0, 4, 8},
       fourADraw,
       {{2, "up "}, {3, "left right "}, {4, "down "}, {5, "up "}, {6, "left "}}},
      {"a key twice in one frame's time",
       {0, 4},
       {{0.6, InputKey::Up}, {1.4, InputKey::Up}},
       {{3, "up "}, {4, "up "}}},
      {"a stall, of which the game runs four frames",
       {0, 30},
       {{4, InputKey::Up}, {12, InputKey::Left}, {21, InputKey::Right}, {29, InputKey::Down}},
       {{2, "up "}, {3, "left "}, {4, "right "}, {5, "down "}}},
      {"woken by a release that came a while before the first frame",
       {0},
       {{-2.5, InputKey::Left}, {-1.8, InputKey::Up}, {-0.6, InputKey::Right}},
       {{1, "left "}, {2, "up "}, {3, "right "}}},
      {"a reload at the end of frame 3",
       {0, 4},
       {{1.0, InputKey::Left}, {1.2, InputKey::Left}, {2.0, InputKey::Up}},
       {{3, "left "}, {4, "up "}},
       3},
      {"four a draw, the frames due run as each release comes",
       {0, 4, 8},
       fourADraw,
       // 3.9 falls in frame 6's time, which the draw at 4 then runs ahead of the clock; 4.1
       // comes after it, for frame 7.
       {{2, "up "}, {3, "left right "}, {4, "down "}, {6, "up "}, {7, "left "}},
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh{Services{settings, log, os, analytics}};
    fresh.RegisterScene("Test", [&c](Scene& s) { s.Create("Dot").AddComponent<Reloader>().at = c.reloadAt; });
    fresh.LoadSceneNow("Test");
    Blank blank;
    InputPath path{blank};
    FrameDriver d{fresh, path};
    KeysSeen seen;
    fresh.AddObserver(&seen);
    auto release = c.releases.begin();
    for (const double draw : c.draws) {
      for (; release != c.releases.end() && release->first <= draw; ++release) {
        path.KeyUp(release->second, release->first * kT);
        if (c.catchUp && draw > 0) d.CatchUp(release->first * kT);
      }
      d.DrawnFrame(d.Due(draw * kT), 540, 960);
    }
    EXPECT_EQ(seen.keys, c.expected);
    EXPECT_FALSE(path.Busy());
    fresh.RemoveObserver(&seen);
  }
}

TEST_F(FrameDriverTest, KeepsRunningWhileInputWaits) {
  EXPECT_TRUE(driver.Idle());
  // A queued release keeps the driver from idling until a frame has taken it, which the single
  // frame below does.
  input.Release(Key::Up);
  EXPECT_FALSE(driver.Idle());
  driver.RunFrames(1);
  EXPECT_TRUE(driver.Idle());
}

}  // namespace
}  // namespace vintrel::testing
