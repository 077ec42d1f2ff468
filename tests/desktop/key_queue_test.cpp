// Key releases through the real SDL queue and event handler, and the shared frame driver on a
// clock the test turns: each acts in the logic frame of the time it was taken, where the game
// reads each key once in its own order; none is lost, and none acts on a scene loaded after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "SessionRecording.h"
#include "SimRun.h"
#include "circles/Blocks.h"
#include "inspect/StateDump.h"
#include "platform/loop/FrameDriver.h"

namespace vintrel::testing {
namespace {

constexpr Key kKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down};

// The arrows released in each logic frame that had any, as the game saw them.
struct SeenKeys final : EngineObserver {
  std::vector<std::vector<Key>> frames;
  void FrameDone(const Engine& engine) override {
    std::vector<Key> keys;
    for (Key k : kKeys) {
      if (engine.input().GetKeyUp(k)) keys.push_back(k);
    }
    if (!keys.empty()) frames.push_back(keys);
  }
  std::vector<Key> All() const {
    std::vector<Key> all;
    for (const auto& f : frames) all.insert(all.end(), f.begin(), f.end());
    return all;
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

std::size_t KeyLines(const std::string& script) {
  std::size_t n = 0;
  for (std::size_t at = script.find("key "); at != std::string::npos; at = script.find("key ", at + 1)) ++n;
  return n;
}

// A game on the desktop's handler and frame driver, drawn at `hz`, as the window's loop runs
// them: it sleeps while nothing moves and wakes for an event; asleep or waiting for the next
// frame, it takes an event off SDL's queue when it comes (`together`: only at the next drawn
// frame, as while it presents).
struct DesktopPlay {
  GameOnDesktop game;
  InputRouter router{game.engine, GameBack};
  FrameDriver driver{game.engine, router.path()};
  SeenKeys seen;
  TestFolder folder;
  RecordingLog notes;
  SessionRecording recording{folder / "game.sim", 77, "Menu", game.settings, notes};
  bool asleep = false;

  // From the menu, as the window opens, into a game of `start`'s grid.
  explicit DesktopPlay(const char* start) {
    router.SetViewport({540, 960, 540, 960});
    router.SetListener(&recording);
    game.engine.random().Seed(77);
    game.engine.LoadSceneNow("Menu");
    router.path().PressSoon(FindButton(game.scene(), start)->gameObject()->id());
    driver.RunFrames(30);
    game.engine.AddObserver(&seen);
    // The window's loop at 0 s, running or asleep.
    driver.Rest();
    Draw(0);
  }
  DesktopPlay(const DesktopPlay&) = delete;
  DesktopPlay& operator=(const DesktopPlay&) = delete;
  ~DesktopPlay() { game.engine.RemoveObserver(&seen); }

  void Take(double now) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (router.Handle(e, now) && asleep) {
        asleep = false;
        driver.Rest();
        Draw(now);
      }
    }
  }
  void Draw(double now) {
    if (driver.Idle()) {
      asleep = true;
      return;
    }
    driver.DrawnFrame(driver.Due(now), 540, 960);
  }
  // `keys[i]` released at `i * apart` seconds, then a second more.
  void Play(const std::vector<Key>& keys, double apart, double hz, bool together) {
    std::size_t sent = 0;
    const double end = static_cast<double>(keys.size()) * apart + 1;
    for (int frame = 1; frame / hz < end; ++frame) {
      const double draw = frame / hz;
      for (; sent < keys.size() && static_cast<double>(sent) * apart < draw; ++sent) {
        SDL_Event e = KeyEvent(SDL_KEYUP, Code(keys[sent]));
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        if (!together) Take(static_cast<double>(sent) * apart);
      }
      Take(draw);
      Draw(draw);
    }
  }
  // The recording replays in vintrel-sim to the state the game has.
  void ExpectReplays() {
    std::string error;
    const std::string replayed = RunSim(folder, recording.Text() + "dump\n", error);
    ASSERT_TRUE(error.empty()) << error;
    const std::string live = DumpState(game.engine, game.records()) + "\n";
    const auto differ = std::mismatch(live.begin(), live.end(), replayed.begin(), replayed.end());
    const auto at = static_cast<std::size_t>(differ.first - live.begin());
    EXPECT_TRUE(replayed == live) << "from character " << at << ": " << live.substr(at, 200)
                                  << "\nreplayed: " << replayed.substr(std::min(at, replayed.size()), 200);
  }
};

using KeyQueueTest = InputTest;

TEST_F(KeyQueueTest, TwoReleasesBeforeOneFrameAreReadInTheGamesOrderInThatFrame) {
  // Up and left come in one go: the left move with its spawn runs first, then the up move.
  const std::string script =
      "scene Menu\npress fThreStart\nframe 1\ndraws 0 0 0 0\nkey up\nkey left\nframe 1\ndump\n";
  game.engine.LoadSceneNow("Menu");
  FindButton(game.scene(), "fThreStart")->Press();
  FrameDriver driver(game.engine, router.path());
  driver.DrawnFrame(driver.Due(0), 540, 960);
  for (int i = 0; i < 4; ++i) game.engine.random().Queue(0);
  Push(KeyEvent(SDL_KEYUP, SDLK_UP));
  Push(KeyEvent(SDL_KEYUP, SDLK_LEFT));
  now = 1 / 60.0;
  Pump();
  driver.DrawnFrame(driver.Due(now), 540, 960);
  EXPECT_FALSE(router.Busy()) << "both were read";

  std::vector<std::string> board;
  VisitRunningBoard(game.scene(), [&](auto& b, std::string_view) {
    for (const GameObject* c : b.Circles()) {
      board.push_back(std::to_string(static_cast<int>(c->position().x)) + "," +
                      std::to_string(static_cast<int>(c->position().y)) + "=" +
                      std::to_string(c->GetComponent<Blocks>()->Myvalue));
    }
  });
  EXPECT_EQ(board, (std::vector<std::string>{"-1,1=1", "1,1=2", "0,-1=3"}));
  TestFolder folder;
  std::string error;
  const std::string rules = RunSim(folder, script, error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(DumpState(game.engine, game.records()) + "\n", rules) << "the driver's very state";
}

TEST_F(KeyQueueTest, ReleasesThatComeTogetherAreAllReadEachKeyOnceAFrame) {
  StartGrid3();
  const SDL_Keycode keys[] = {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP};
  for (SDL_Keycode k : keys) Push(KeyEvent(SDL_KEYUP, k));
  Pump();
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    std::string names;
    for (Key k : kKeys) {
      if (frame.GetKeyUp(k)) names += std::string(KeyName(k)) + " ";
    }
    seen.push_back(names);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"left right up down ", "left up ", ""}));
  EXPECT_FALSE(router.Busy());

  // A key that jams: what waits of it is cut, and the game does not run behind for seconds.
  for (int i = 0; i < 20; ++i) Push(KeyEvent(SDL_KEYUP, SDLK_DOWN));
  Pump();
  int downs = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    downs += frame.GetKeyUp(Key::Down) ? 1 : 0;
  }
  EXPECT_EQ(downs, static_cast<int>(InputPath::kMostWaitingPerKey));
}

TEST_F(KeyQueueTest, TwoHundredReleasesOfOneKeyTwentyMillisecondsApartAllReachTheGame) {
  // A 60 Hz screen, and a slow one on which a drawn frame runs several logic frames; the events
  // taken as they come, or all at the next drawn frame.
  struct Case {
    double hz;
    bool together;
  };
  for (const Case c : {Case{60, false}, Case{60, true}, Case{144, false}, Case{30, false}, Case{30, true}}) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz" + (c.together ? ", taken together" : ""));
    DesktopPlay play("FourStart");
    play.Play(std::vector<Key>(200, Key::Left), 0.020, c.hz, c.together);
    EXPECT_EQ(play.seen.All().size(), 200u);
    EXPECT_EQ(KeyLines(play.recording.Text()), 200u) << "200 keys in the recording";
    EXPECT_FALSE(play.router.Busy());
    play.ExpectReplays();
  }
}

TEST_F(KeyQueueTest, TwentyReleasesThirtyMillisecondsApartMakeTwentyMovesInTheOrderTheyCame) {
  const std::vector<Key> order = {Key::Left, Key::Up,   Key::Up,   Key::Right, Key::Down,
                                  Key::Left, Key::Left, Key::Down, Key::Right, Key::Up,
                                  Key::Down, Key::Down, Key::Left, Key::Right, Key::Right,
                                  Key::Up,   Key::Left, Key::Down, Key::Up,    Key::Right};
  // Displays of several rates; the slow one runs several logic frames per drawn frame, and the
  // releases taken between two drawn frames are spread over them by the time they came.
  for (const double hz : {60.0, 144.0, 10.0}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    DesktopPlay play("FiveStart");
    play.Play(order, 0.030, hz, false);
    EXPECT_EQ(play.seen.All(), order);
    EXPECT_EQ(play.seen.frames.size(), order.size()) << "a frame each";
    EXPECT_FALSE(play.router.Busy());
  }
}

TEST_F(KeyQueueTest, NoReleaseActsOnASceneLoadedAfterIt) {
  // Play again is clicked and left released twice in one go: the first moves the old board in
  // the frame that presses the button, the second, which would wait for the frame after, is the
  // old game's and goes with it.
  StartGrid3();
  const Vec2 reload = CentreOf("ReloadButton", 540, 960);
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(reload.x), static_cast<int>(reload.y)));
  Pump();
  Frames(1);
  Push(MouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(reload.x), static_cast<int>(reload.y)));
  Push(KeyEvent(SDL_KEYUP, SDLK_LEFT));
  Push(KeyEvent(SDL_KEYUP, SDLK_LEFT));
  Pump();
  FrameDriver driver(game.engine, router.path());
  driver.DrawnFrame(driver.Due(now), 540, 960);
  EXPECT_FALSE(router.Busy()) << "nothing of the old game waits";
  driver.RunFrames(30);
  EXPECT_EQ(CircleCount(), 1u);
  EXPECT_EQ(FirstCircle(), (Vec3{0, 0, 0})) << "the new game's board did not move";
  Push(KeyEvent(SDL_KEYUP, SDLK_UP));  // after the load: the new game's
  Pump();
  driver.RunFrames(1);
  EXPECT_EQ(FirstCircle(), (Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace vintrel::testing
