/*
 * Checks, to the exact frame, when the engine resumes coroutines and runs delayed calls. A
 * Recorder logs its name, a word and the engine's frame number at each step, so a run is compared
 * as a list of strings in which both order and timing count. The frame number is 0 once the scene
 * is loaded, and Frames(n) moves it on by n, at 60 frames a second. A test must point events at
 * its vector before anything logs, as Log does not check it.
 */
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace vintrel {
namespace {

using testing::EngineFixture;

// Records the frame of every step it takes.
struct Recorder final : BehaviourBase<Recorder> {
  std::vector<std::string>* events = nullptr;
  double wait = 0;
  RoutineHandle handle;
  std::string name = "r";

  void Log(const std::string& what) {
    events->push_back(name + " " + what + " " + std::to_string(engine().frame()));
  }
  Routine Waiting() {
    Log("first");
    // The wait is read during the first step, so a test must set it before StartCoroutine.
    co_await Seconds{wait};
    Log("resumed");
  }
  Routine EveryFrame() {
    for (;;) {
      Log("step");
      // Each pass must suspend, or the starting call would never return. The loop has no end of
      // its own: the routine lasts until it is stopped or its object is switched off or destroyed.
      co_await NextFrame{};
    }
  }
  Routine AtEnd() {
    // Suspends before logging, so starting this routine leaves events empty.
    co_await EndOfFrame{};
    Log("end");
  }
  void Called() { Log("called"); }
};

using RoutineTest = EngineFixture;

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
  std::vector<std::string> events;
  Recorder* r = nullptr;
  Load([&](Scene& s) {
    r = &s.Create("o").AddComponent<Recorder>();
    r->events = &events;
  });
  r->wait = 1;
  r->StartCoroutine(r->Waiting());
  ASSERT_EQ(events, std::vector<std::string>{"r first 0"});
}

// A wait and the number of frames after which it must end: the seconds times 60, but at least 1.
// So 0.2 gives 12, and 0 gives 1.
struct WaitCase {
  double seconds;
  int framesLater;
};

class SecondsWait : public EngineFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SecondsWait, ResumesInTheFirstFrameAtWhichTheTimeHasPassed) {
  std::vector<std::string> events;
  Recorder* r = nullptr;
  Load([&](Scene& s) {
    r = &s.Create("o").AddComponent<Recorder>();
    r->events = &events;
  });
  Frames(3);  // the wait begins between frames 3 and 4
  r->wait = GetParam().seconds;
  r->StartCoroutine(r->Waiting());
  // Stops one frame short: for 0.2 s that is 11 frames, to frame 14, and the next must resume it
  // in frame 15. For the one-frame cases nothing runs here, which shows that even a wait of 0 does
  // not resume inside the starting call.
  Frames(GetParam().framesLater - 1);
  EXPECT_EQ(events.size(), 1u) << "resumed too early";
  Frames(1);
  EXPECT_EQ(events.back(), "r resumed " + std::to_string(3 + GetParam().framesLater));
}

INSTANTIATE_TEST_SUITE_P(Table, SecondsWait,
                         ::testing::Values(WaitCase{0.2, 12}, WaitCase{0.5, 30}, WaitCase{1.0, 60},
                                           WaitCase{2.0, 120}, WaitCase{1.0 / 60, 1}, WaitCase{0, 1}));

TEST_F(RoutineTest, FrameOrderIsNextFrameThenSecondsThenDelayedCalls) {
  std::vector<std::string> events;
  Recorder *a = nullptr, *b = nullptr;
  Load([&](Scene& s) {
    a = &s.Create("a").AddComponent<Recorder>();
    b = &s.Create("b").AddComponent<Recorder>();
    a->events = b->events = &events;
    a->name = "a";
    b->name = "b";
  });
  // Queued before either routine, yet it must run last in frame 12, where all the 0.2 s waits fall
  // due.
  a->Invoke(&Recorder::Called, 0.2);
  // b starts before a though it was created after it, so the result shows that equal waits resume
  // in the order they were started.
  b->wait = 0.2;
  b->StartCoroutine(b->Waiting());
  a->wait = 0.2;
  a->StartCoroutine(a->Waiting());
  Frames(11);
  b->StartCoroutine(b->EveryFrame());  // begins to wait for frame 12 now
  // Drops "b first 0", "a first 0" and "b step 11", leaving only frame 12 to compare.
  events.clear();
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"b step 12", "b resumed 12", "a resumed 12", "a called 12"}));
}

// Starts a routine from its Update once, in frame 3.
struct UpdateStarter final : BehaviourBase<UpdateStarter> {
  Recorder* recorder = nullptr;
  void Update() override {
    // The first step runs inside this call. If the wait it begins were served in the same frame,
    // "r step 3" would appear twice.
    if (engine().frame() == 3) recorder->StartCoroutine(recorder->EveryFrame());
  }
};

TEST_F(RoutineTest, NextFrameWaitBegunDuringUpdateResumesInTheFollowingFrame) {
  std::vector<std::string> events;
  Load([&](Scene& s) {
    GameObject& o = s.Create("o");
    auto& r = o.AddComponent<Recorder>();
    r.events = &events;
    o.AddComponent<UpdateStarter>().recorder = &r;
  });
  Frames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"r step 3", "r step 4", "r step 5"}));
}

TEST_F(RoutineTest, SwitchOffStopsRoutinesButNotDelayedCalls) {
  std::vector<std::string> events;
  GameObject* parent = nullptr;
  Recorder* r = nullptr;
  Load([&](Scene& s) {
    parent = &s.Create("parent");
    r = &s.Create("child", parent).AddComponent<Recorder>();
    r->events = &events;
  });
  r->StartCoroutine(r->EveryFrame());
  // Due in frame 6, four frames after the parent goes off, and it still runs on the inactive
  // child.
  r->Invoke(&Recorder::Called, 0.1);
  Frames(2);
  parent->SetActive(false);  // switching off a parent stops its children's routines too
  Frames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"r step 0", "r step 1", "r step 2", "r called 6"}));
  EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyDropsRoutinesAndDelayedCalls) {
  std::vector<std::string> events;
  Recorder* r = nullptr;
  Load([&](Scene& s) {
    r = &s.Create("o").AddComponent<Recorder>();
    r->events = &events;
  });
  r->StartCoroutine(r->EveryFrame());
  r->Invoke(&Recorder::Called, 0.5);
  // Even with no delay the object lasts through the next frame's routines, hence "r step 1".
  engine.Destroy(r->gameObject(), 0);
  // Goes past frame 30, where the delayed call would have been due.
  Frames(40);
  EXPECT_EQ(events, (std::vector<std::string>{"r step 0", "r step 1"}));  // still there in frame 1
  EXPECT_FALSE(engine.HasPendingWork());
}

TEST_F(RoutineTest, HandleStopsOneRoutineAndStaleHandlesDoNothing) {
  std::vector<std::string> events;
  Recorder* r = nullptr;
  Load([&](Scene& s) {
    r = &s.Create("o").AddComponent<Recorder>();
    r->events = &events;
  });
  const RoutineHandle h = r->StartCoroutine(r->EveryFrame());
  r->wait = 0.05;
  const RoutineHandle w = r->StartCoroutine(r->Waiting());
  Frames(1);
  r->StopCoroutine(h);
  // Stopping the same handle again must leave the other routine alone: its wait of 0.05 s is 3
  // frames, and it still resumes in frame 3.
  r->StopCoroutine(h);
  Frames(5);
  r->StopCoroutine(w);  // already ended
  EXPECT_EQ(events, (std::vector<std::string>{"r step 0", "r first 0", "r step 1", "r resumed 3"}));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterTheFrameLogic) {
  std::vector<std::string> events;
  Recorder* r = nullptr;
  Load([&](Scene& s) {
    r = &s.Create("o").AddComponent<Recorder>();
    r->events = &events;
  });
  r->StartCoroutine(r->AtEnd());
  EXPECT_TRUE(events.empty());
  // The frame's logic alone must not resume the routine; FinishFrame does, with the frame number
  // still 1.
  engine.TickLogic(InputFrame{});
  EXPECT_TRUE(events.empty());
  engine.FinishFrame();
  EXPECT_EQ(events, std::vector<std::string>{"r end 1"});
}

TEST_F(RoutineTest, InactiveObjectStartsNoRoutine) {
  std::vector<std::string> events;
  Recorder* r = nullptr;
  Load([&](Scene& s) {
    r = &s.Create("o").AddComponent<Recorder>();
    r->events = &events;
  });
  r->gameObject()->SetActive(false);
  // Calling EveryFrame only makes the routine and logs nothing by itself. StartCoroutine then
  // refuses it without running even the first step.
  EXPECT_FALSE(r->StartCoroutine(r->EveryFrame()).valid());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace vintrel
