// Key releases through the real SDL queue and event handler, and the shared frame driver on a
// clock the test turns: none lost, none reordered, one a logic frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "platform/loop/FrameDriver.h"

namespace vintrel::testing {
namespace {

// The arrow released in each logic frame as the game saw it ("" for none).
struct SeenKeys final : EngineObserver {
  std::vector<std::string> frames;
  void FrameDone(const Engine& engine) override {
    const InputFrame& input = engine.input();
    std::string key;
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
      if (input.GetKeyUp(k)) key += KeyName(k);
    }
    frames.push_back(key);
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const std::string& k : frames) {
      if (!k.empty()) keys.push_back(k);
    }
    return keys;
  }
};

SDL_Keycode Code(Key key) {
  switch (key) {
    case Key::Left:
      return SDLK_LEFT;
    case Key::Right:
      return SDLK_RIGHT;
    case Key::Up:
      return SDLK_UP;
    default:
      return SDLK_DOWN;
  }
}

using KeyQueueTest = InputTest;

TEST_F(KeyQueueTest, TwoReleasesBeforeOneFrameComeOutInArrivalOrderInTwoFrames) {
  StartGrid3();
  Push(KeyEvent(SDL_KEYUP, SDLK_UP));
  Push(KeyEvent(SDL_KEYUP, SDLK_LEFT));
  Pump();
  Frames(1);
  EXPECT_TRUE(frame.GetKeyUp(Key::Up));
  EXPECT_FALSE(frame.GetKeyUp(Key::Left));
  EXPECT_EQ(FirstCircle(), (Vec3{0, 1, 0})) << "up first";
  EXPECT_TRUE(router.Busy()) << "the second release waits";
  Frames(1);
  EXPECT_TRUE(frame.GetKeyUp(Key::Left));
  EXPECT_EQ(FirstCircle(), (Vec3{-1, 1, 0}));
  Frames(1);
  EXPECT_TRUE(frame.empty());
}

TEST_F(KeyQueueTest, AReleaseWhileFiveWaitIsDropped) {
  StartGrid3();
  const SDL_Keycode keys[] = {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP};
  for (SDL_Keycode k : keys) Push(KeyEvent(SDL_KEYUP, k));
  Pump();
  std::vector<std::string> seen;
  for (int i = 0; i < 7; ++i) {
    Frames(1);
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
      if (frame.GetKeyUp(k)) seen.emplace_back(KeyName(k));
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"left", "up", "right", "down", "left"}));
  EXPECT_FALSE(router.Busy());
}

TEST_F(KeyQueueTest, TwentyReleasesThirtyMillisecondsApartMakeTwentyMovesInOrder) {
  // Displays of several rates; the slow one runs several logic frames per drawn frame, so
  // releases pile up between two drawn frames.
  for (const double hz : {60.0, 144.0, 10.0}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    GameOnDesktop fresh;
    InputRouter r(fresh.engine, GameBack);
    r.SetViewport({540, 960, 540, 960});
    MenuController::ModeNum = 5;
    fresh.engine.LoadSceneNow("Game");
    FrameDriver driver(fresh.engine, r.path());
    SeenKeys seen;
    fresh.engine.AddObserver(&seen);

    const Key order[] = {Key::Left,  Key::Up,    Key::Up,   Key::Right, Key::Down, Key::Left, Key::Left,
                         Key::Down,  Key::Right, Key::Up,   Key::Down,  Key::Down, Key::Left, Key::Right,
                         Key::Right, Key::Up,    Key::Left, Key::Down,  Key::Up,   Key::Right};
    std::vector<std::string> expected;
    for (Key k : order) expected.emplace_back(KeyName(k));
    std::size_t sent = 0;
    for (double t = 0; t < 1.5; t += 1 / hz) {
      // The releases that came since the last drawn frame, through SDL's queue.
      while (sent < std::size(order) && static_cast<double>(sent) * 0.030 <= t) {
        Push(KeyEvent(SDL_KEYUP, Code(order[sent++])));
      }
      SDL_Event e;
      while (SDL_PollEvent(&e)) r.Handle(e);
      driver.DrawnFrame(driver.Due(t), 540, 960);
    }
    EXPECT_EQ(seen.Keys(), expected);
    EXPECT_FALSE(r.Busy());
    fresh.engine.RemoveObserver(&seen);
  }
}

}  // namespace
}  // namespace vintrel::testing
