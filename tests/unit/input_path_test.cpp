// The shared input path on a stand-in screen: taps and swipes, key releases, back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/input/InputPath.h"

namespace vintrel {
namespace {

// Two buttons side by side, 100 pixels wide, from x = 0; everything it was asked to do, in order.
struct FakeScreen final : InputScreen {
  std::map<std::uint64_t, std::string> active{{1, "Left"}, {2, "Right"}};
  BackTarget back;
  std::vector<std::string> done;

  // The left and right bounds are half open: x = 99 gives 1, x = 100 gives 2 and x = 200 gives
  // none, while y = 0 and y = 100 both still hit. An erased button gives 0 even where it used to
  // lie.
  std::uint64_t ButtonAt(Vec2 at, float, float, float) const override {
    if (at.y < 0 || at.y > 100 || at.x < 0 || at.x >= 200) return 0;
    const std::uint64_t id = at.x < 100 ? 1 : 2;
    return active.count(id) != 0 ? id : 0;
  }
  const std::string* Operation(std::uint64_t id) const override {
    const auto it = active.find(id);
    return it == active.end() ? nullptr : &it->second;
  }
  // at() throws for an id that is no longer in the map, so a press of a button that went away
  // fails the test instead of being recorded.
  void Press(std::uint64_t id) override { done.push_back("press " + active.at(id)); }
  BackTarget Back() const override { return back; }
  void LoadSceneNow(const std::string& name) override { done.push_back("scene " + name); }
};

struct Heard final : InputListener {
  std::vector<std::string> said;
  void Pressed(std::string_view operation) override { said.push_back("pressed " + std::string(operation)); }
  void LoadingScene(std::string_view name) override { said.push_back("loading " + std::string(name)); }
  // Each released key is followed by a blank, then comes the touch count: "frame 1" for one touch
  // and no key, "frame left 0" for Left alone.
  void Frame(const InputFrame& input) override {
    std::string keys;
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
      if (input.GetKeyUp(k)) keys += std::string(KeyName(k)) + " ";
    }
    said.push_back("frame " + keys + std::to_string(input.touches().size()));
  }
};

struct InputPathTest : ::testing::Test {
  FakeScreen screen;
  // Built on screen itself, so screen stands before it and a test's later changes to active or
  // back take effect.
  InputPath path{screen};
  InputFrame frame;
  // The key released in each of `n` frames ("" for none).
  std::vector<std::string> KeysOfFrames(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
      path.TakeFrame(frame);
      std::string k;
      for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) {
        if (frame.GetKeyUp(key)) k += KeyName(key);
      }
      keys.push_back(k);
    }
    return keys;
  }
};

TEST_F(InputPathTest, ReleasesBeforeAFrameAreReadOnceAKeyInTheGamesOrder) {
  // Up comes twice. The first frame reads one release of each key, the second reads the other up,
  // and the third finds nothing.
  for (InputKey k : {InputKey::Up, InputKey::Left, InputKey::Up, InputKey::Down})
    EXPECT_TRUE(path.KeyUp(k, 0));
  EXPECT_TRUE(path.Busy());
  EXPECT_TRUE(path.Urgent());
  EXPECT_EQ(KeysOfFrames(3), (std::vector<std::string>{"leftupdown", "up", ""})) << "the second up waits";
  EXPECT_FALSE(path.Busy());
  EXPECT_FALSE(path.Urgent());
}

TEST_F(InputPathTest, AFrameTakesTheReleasesThatCameBeforeItsTime) {
  path.KeyUp(InputKey::Left, 0.010);
  path.KeyUp(InputKey::Right, 0.020);
  path.KeyUp(InputKey::Up, 0.030);
  std::vector<std::string> keys;
  // The second 0.025 finds nothing because the frame before it already took the release of 0.020;
  // kAllWaiting then takes the one of 0.030 without naming a time.
  for (double until : {0.015, 0.025, 0.025, FrameInput::kAllWaiting}) {
    path.TakeFrame(frame, until);
    std::string k;
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) {
      if (frame.GetKeyUp(key)) k += KeyName(key);
    }
    keys.push_back(k);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"left", "right", "", "up"}));
}

TEST_F(InputPathTest, AReleaseWhileEightOfItsKeyWaitIsDropped) {
  for (int i = 0; i < 9; ++i) path.KeyUp(InputKey::Up, 0);
  path.KeyUp(InputKey::Left, 0);  // another key is not held up
  std::vector<std::string> expected{"leftup"};
  // Nine releases, eight kept: one up goes out with left, seven follow alone, and the empty ninth
  // frame shows that the last one is gone.
  expected.insert(expected.end(), 7, "up");
  expected.emplace_back();
  EXPECT_EQ(KeysOfFrames(9), expected);
}

TEST_F(InputPathTest, ASceneLoadLeavesNoReleaseOfTheOldSceneWaiting) {
  path.KeyUp(InputKey::Left, 0.010);
  path.KeyUp(InputKey::Left, 0.020);
  path.KeyUp(InputKey::Up, 0.050);  // after the frame that loads
  path.TakeFrame(frame, 0.030);
  EXPECT_TRUE(frame.GetKeyUp(Key::Left));
  // The frame read only one Left, so the release of 0.020 still waits here. It is older than the
  // load at 0.030 and goes; Up at 0.050 stays.
  path.SceneLoaded(0.030);
  EXPECT_EQ(KeysOfFrames(2), (std::vector<std::string>{"up", ""}));

  // Back loads a scene between two frames: everything waiting came before it.
  path.KeyUp(InputKey::Down, 0.100);
  screen.back = {0, "Menu"};
  path.KeyUp(InputKey::Escape, 0.100);
  // Right has the same time as Down but comes after Escape has loaded the scene, so it stays: the
  // order of the calls decides, not the time alone.
  path.KeyUp(InputKey::Right, 0.100);
  EXPECT_EQ(KeysOfFrames(2), (std::vector<std::string>{"right", ""}));
}

TEST_F(InputPathTest, TapPressesItsButtonJustBeforeTheFrameThatEndsIt) {
  Heard heard;
  path.SetListener(&heard);
  path.Down(4, {50, 50});
  path.Up(4, {60, 55});
  EXPECT_TRUE(path.Urgent()) << "its end waits";
  path.TakeFrame(frame);
  EXPECT_TRUE(screen.done.empty()) << "not in the frame that shows the touch begin";
  path.TakeFrame(frame);
  ASSERT_EQ(frame.touches().size(), 1u);
  EXPECT_EQ(frame.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(screen.done, std::vector<std::string>{"press Left"});
  EXPECT_EQ(heard.said, (std::vector<std::string>{"frame 1", "pressed Left", "frame 1"}));
}

TEST_F(InputPathTest, OnlyAPressThatStaysWithinTheTravelOfItsButtonPresses) {
  struct Case {
    const char* name;
    std::vector<Vec2> moves;
    Vec2 up;
    bool presses;
  };
  // The limit is 20 pixels on each axis by itself: (50, 50) to (70, 70) passes though it is about
  // 28 pixels in a straight line. Going past the limit once is final: (50, 90) is still over Left,
  // but 40 pixels away, and coming back does not help.
  const Case cases[] = {
      {"still", {}, {50, 50}, true},
      {"20 pixels on both axes", {{60, 60}}, {70, 70}, true},
      {"21 pixels right", {}, {71, 50}, false},
      {"away and back", {{50, 90}}, {50, 50}, false},
      {"onto the other button", {}, {105, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.done.clear();
    path.Down(1, {50, 50});
    path.TakeFrame(frame);
    for (Vec2 m : c.moves) path.Move(1, m);
    path.Up(1, c.up);
    path.TakeFrame(frame);
    path.TakeFrame(frame);
    EXPECT_EQ(screen.done.size(), c.presses ? 1u : 0u);
  }
}

TEST_F(InputPathTest, ATapWhoseButtonWentAwayPressesNothing) {
  path.Down(1, {150, 50});
  path.Up(1, {150, 50});
  path.TakeFrame(frame);
  // The button goes between the frame that shows the touch begin and the one that ends it, which
  // is when the press is due.
  screen.active.erase(2);  // another press switched the scene
  path.TakeFrame(frame);
  EXPECT_TRUE(screen.done.empty());
}

TEST_F(InputPathTest, AFingerThatMovesBeforeItIsSeenBeginsWhereItWentDown) {
  path.Down(2, {10, 500});
  path.Move(2, {10, 400});
  path.TakeFrame(frame);
  EXPECT_EQ(frame.touches(), (std::vector<Touch>{{2, {10, 500}, TouchPhase::Began}}));
  path.TakeFrame(frame);
  EXPECT_EQ(frame.touches(), (std::vector<Touch>{{2, {10, 400}, TouchPhase::Moved}}));
}

TEST_F(InputPathTest, BackPressesItsButtonOrLoadsItsSceneOrAsksToLeave) {
  Heard heard;
  path.SetListener(&heard);
  screen.back = {2, {}};
  path.KeyUp(InputKey::Escape, 0);
  screen.back = {0, "Menu"};
  path.KeyUp(InputKey::Escape, 0);
  // No frame was taken: Escape acts inside KeyUp, unlike the arrow keys, which wait for a frame.
  EXPECT_EQ(screen.done, (std::vector<std::string>{"press Right", "scene Menu"}));
  EXPECT_EQ(heard.said, (std::vector<std::string>{"pressed Right", "loading Menu"}));
  EXPECT_FALSE(path.leaveAsked());
  screen.back = {};
  path.KeyUp(InputKey::Escape, 0);
  EXPECT_TRUE(path.leaveAsked());
  EXPECT_FALSE(path.KeyUp(InputKey::Tab, 0)) << "not routed yet";
}

}  // namespace
}  // namespace vintrel
