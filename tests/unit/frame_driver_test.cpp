// The one frame loop: pacing, the order of a drawn frame, pictures presented only when new.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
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

struct Watcher final : EngineObserver {
  std::vector<FrameNo> frames;
  void FrameDone(const Engine& engine) override { frames.push_back(engine.frame()); }
};

struct FrameDriverTest : EngineFixture {
  ScriptedInput input;
  FrameDriver driver{engine, input};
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
  EXPECT_EQ(driver.Due(100.0 + 1 / 120.0), 0);
  EXPECT_EQ(driver.Due(100.0 + 2 / 120.0), 1);
  EXPECT_EQ(driver.Due(101.0), 4) << "at most four a drawn frame";
  EXPECT_EQ(driver.Due(101.0 + 1.5 / 60), 1) << "and a stall is not caught up";
  driver.Rest();
  EXPECT_EQ(driver.Due(500.0), 1) << "time at rest is no game time";
}

TEST_F(FrameDriverTest, WaitingInputRunsAFrameAtOnceButOnlyOneAhead) {
  driver.Due(0);
  EXPECT_EQ(driver.Due(1 / 120.0), 0);
  input.Release(Key::Left);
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
  const DrawList moved = driver.drawList();
  EXPECT_FALSE(driver.DrawnFrame(2, 540, 960));
  EXPECT_EQ(driver.drawList().commands, moved.commands);
  driver.Invalidate();
  EXPECT_TRUE(driver.DrawnFrame(0, 540, 960)) << "the screen lost its picture";
  EXPECT_TRUE(driver.DrawnFrame(1, 270, 480)) << "another size";
}

TEST_F(FrameDriverTest, RunsEveryDueFrameBeforeTheDrawListAndTellsTheObserver) {
  Watcher watcher;
  engine.AddObserver(&watcher);
  walker->steps = 3;
  EXPECT_TRUE(driver.DrawnFrame(3, 540, 960));
  EXPECT_EQ(watcher.frames, (std::vector<FrameNo>{1, 2, 3}));
  EXPECT_EQ(engine.frame(), 3);
  EXPECT_EQ(walker->steps, 0) << "the picture is of the third frame";
  driver.RunFrames(2);
  EXPECT_EQ(watcher.frames.back(), 5);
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
  void TakeFrame(InputFrame& frame) override {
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

TEST_F(FrameDriverTest, KeepsRunningWhileInputWaits) {
  EXPECT_TRUE(driver.Idle());
  input.Release(Key::Up);
  EXPECT_FALSE(driver.Idle());
  driver.RunFrames(1);
  EXPECT_TRUE(driver.Idle());
}

}  // namespace
}  // namespace vintrel::testing
