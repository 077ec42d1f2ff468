#include <gtest/gtest.h>

#include "platform/input/TouchTracker.h"

namespace vintrel {
namespace {

std::vector<Touch> Emit(TouchTracker& t) {
  InputFrame f;
  t.Emit(f);
  return f.touches();
}

TEST(TouchTracker, DownAndUpBetweenTwoFramesAreSeenInTwoFrames) {
  TouchTracker t;
  t.Down(3, {10, 20});
  t.Up(3, {10, 80});
  EXPECT_EQ(Emit(t), (std::vector<Touch>{{3, {10, 20}, TouchPhase::Began}}));
  EXPECT_EQ(Emit(t), (std::vector<Touch>{{3, {10, 80}, TouchPhase::Ended}}));
  EXPECT_TRUE(Emit(t).empty());
  EXPECT_FALSE(t.Busy());
}

// Two quick taps with the same id (a browser numbers each new touch from 0): the second one's
// events belong to it, not to the first touch, whose end a frame has yet to report.
TEST(TouchTracker, ATapWhileTheLastOnesEndWaitsIsATapOfItsOwn) {
  TouchTracker t;
  t.Down(0, {10, 20});
  t.Up(0, {10, 20});
  EXPECT_EQ(Emit(t), (std::vector<Touch>{{0, {10, 20}, TouchPhase::Began}}));
  t.Down(0, {50, 60});
  t.Up(0, {50, 60});
  EXPECT_EQ(Emit(t),
            (std::vector<Touch>{{0, {10, 20}, TouchPhase::Ended}, {0, {50, 60}, TouchPhase::Began}}));
  EXPECT_EQ(Emit(t), (std::vector<Touch>{{0, {50, 60}, TouchPhase::Ended}}));
  EXPECT_FALSE(t.Busy());
}

// A held finger keeps no loop running (its ends alone count), but is reported in every frame
// that runs.
TEST(TouchTracker, HeldFingerIsMovedOrStationaryEachFrame) {
  TouchTracker t;
  t.Down(-1, {0, 0});
  EXPECT_TRUE(t.Busy());
  Emit(t);
  EXPECT_FALSE(t.Busy());
  EXPECT_EQ(Emit(t)[0].phase, TouchPhase::Stationary);
  t.Move(-1, {5, 5});
  EXPECT_FALSE(t.Busy());
  EXPECT_EQ(Emit(t), (std::vector<Touch>{{-1, {5, 5}, TouchPhase::Moved}}));
  t.Cancel(-1);
  EXPECT_TRUE(t.Busy());
  EXPECT_EQ(Emit(t)[0].phase, TouchPhase::Cancelled);
  EXPECT_FALSE(t.Busy());
}

TEST(TouchTracker, TwoFingersKeepTheirOrder) {
  TouchTracker t;
  t.Down(1, {0, 0});
  t.Down(2, {9, 9});
  const auto first = Emit(t);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].fingerId, 1);
  EXPECT_EQ(first[1].fingerId, 2);
  t.Up(1, {0, 50});
  const auto second = Emit(t);
  EXPECT_EQ(second[0].phase, TouchPhase::Ended);
  EXPECT_EQ(second[1].phase, TouchPhase::Stationary);
}

TEST(TouchTracker, MovesBeforeTheBeganIsReportedKeepTheDownPosition) {
  TouchTracker t;
  t.Down(1, {10, 10});
  t.Move(1, {10, 40});
  t.Move(1, {10, 90});
  EXPECT_EQ(Emit(t), (std::vector<Touch>{{1, {10, 10}, TouchPhase::Began}}));
  EXPECT_EQ(Emit(t), (std::vector<Touch>{{1, {10, 90}, TouchPhase::Moved}}));
  // A whole swipe between two frames is still a swipe: began where it went down, ended where it
  // went up.
  t.Down(2, {0, 0});
  t.Move(2, {0, 50});
  t.Up(2, {0, 100});
  EXPECT_EQ(Emit(t)[1], (Touch{2, {0, 0}, TouchPhase::Began}));
  EXPECT_EQ(Emit(t)[1], (Touch{2, {0, 100}, TouchPhase::Ended}));
}

}  // namespace
}  // namespace vintrel
