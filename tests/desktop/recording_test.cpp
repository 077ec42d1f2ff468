// --record: a session played through the real event handler is written as a vintrel-sim script,
// and the real vintrel-sim binary replays it to the very dump the desktop's engine has at the end.
#include <gtest/gtest.h>

#include <string>

#include "InputFixture.h"
#include "SessionRecording.h"
#include "SimRun.h"
#include "inspect/StateDump.h"
#include "platform/services/FileIo.h"

namespace vintrel::testing {
namespace {

struct RecordingTest : InputTest {
  TestFolder folder;
  RecordingLog notes;
  std::uint64_t seed = 20240611;

  // Where the press of `object` lands, in window units (the same as output pixels here) or as
  // the fraction of the window SDL gives touch-screen fingers.
  void Click(const char* object) {
    const Vec2 c = CentreOf(object, 540, 960);
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    Push(MouseButton(SDL_MOUSEBUTTONUP, x + 2, y + 1));
    Pump();
  }
  void Tap(const char* object) {
    const Vec2 c = CentreOf(object, 540, 960);
    Push(Finger(SDL_FINGERDOWN, c.x / 540, c.y / 960));
    Push(Finger(SDL_FINGERUP, c.x / 540 + 0.005f, c.y / 960));
    Pump();
  }
  void KeyUp(SDL_Keycode key) {
    Push(KeyEvent(SDL_KEYDOWN, key));
    Push(KeyEvent(SDL_KEYUP, key));
    Pump();
  }
  // A drag across the board over a few frames, as a hand makes it.
  void Drag(int x0, int y0, int x1, int y1) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, x0, y0));
    Pump();
    Frames(1);
    Push(MouseMotion((x0 + x1) / 2, (y0 + y1) / 2));
    Pump();
    Frames(1);
    Push(MouseButton(SDL_MOUSEBUTTONUP, x1, y1));
    Pump();
  }
  // A finger swipe that begins and ends between two frames.
  void Swipe(float x0, float y0, float x1, float y1, SDL_FingerID finger) {
    Push(Finger(SDL_FINGERDOWN, x0, y0, finger));
    Push(Finger(SDL_FINGERMOTION, (x0 + x1) / 2, (y0 + y1) / 2, finger));
    Push(Finger(SDL_FINGERUP, x1, y1, finger));
    Pump();
  }
};

TEST_F(RecordingTest, ASessionReplaysInVintrelSimToTheSameDump) {
  // A best score from an earlier session: the game shows it, so the recording must carry it.
  game.settings.SetInt("HighScore3", 40);
  game.engine.random().Seed(seed);
  SessionRecording recording(folder / "game.sim", seed, "Menu", game.settings, notes);
  game.engine.LoadSceneNow("Menu");
  router.SetListener(&recording);
  Frames(3);

  Tap("RulesButton");  // the rules card, closed with Escape (its close button)
  Frames(4);
  KeyUp(SDLK_ESCAPE);
  Frames(2);
  Click("HelpButton");  // the tutorial, its next page, and Escape back to the menu (no button)
  Frames(5);
  Tap("NextButton");
  Frames(3);
  KeyUp(SDLK_ESCAPE);
  ASSERT_EQ(game.scene().name(), "Menu");
  Frames(3);
  Click("ModeButton");
  Frames(2);
  Click("Grid3Button");
  Frames(40);
  ASSERT_EQ(game.scene().name(), "Game");

  const SDL_Keycode keys[] = {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN};
  auto moves = [&](int count) {
    for (int m = 0; m < count; ++m) {
      switch (m % 4) {
        case 0:
          KeyUp(keys[(m / 4) % 4]);
          break;
        case 1:
          Drag(400, 480, 150, 470 + m);  // left
          break;
        case 2:
          Swipe(0.5f, 0.6f, 0.52f, 0.3f, 1);  // up
          break;
        default:
          Swipe(0.2f, 0.5f, 0.7f, 0.5f, 2);  // right
          break;
      }
      Frames(m % 3 == 0 ? 30 : 6 + m % 5);  // some moves come before the last one has settled
    }
  };
  // The recording so far, replayed, reaches the state the game has now.
  auto checkpoint = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::string live = DumpState(game.engine, game.records());
    std::string error;
    const std::string replayed = RunSim(folder, recording.Text() + "dump\n", error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(replayed, live + "\n");
  };
  moves(10);
  KeyUp(SDLK_DOWN);  // two keys before one frame: both in it, in the game's order
  KeyUp(SDLK_LEFT);
  Frames(20);
  Click("ReloadButton");
  Frames(30);
  moves(14);
  checkpoint("after the reload");
  KeyUp(SDLK_ESCAPE);  // the game's Home button
  Frames(60);
  ASSERT_EQ(game.scene().name(), "Menu");
  checkpoint("back in the menu");
  Tap("Grid3Button");
  Frames(40);
  moves(7);
  Frames(15);
  ASSERT_EQ(game.scene().name(), "Game");
  ASSERT_GT(CircleCount(), 3u) << "the second game got under way";

  ASSERT_TRUE(recording.Save()) << (notes.lines().empty() ? "" : notes.lines().back());
  const std::string script = ReadText(folder / "game.sim");
  EXPECT_EQ(script, recording.Text());
  for (const char* line :
       {"set HighScore3 40\n", "seed 20240611\n", "press OpenHelp\n", "press OnExitHelp\n", "press OnHelp\n",
        "press NextScene\n", "scene Menu\n", "press fThreStart\n", "press Relaod\n", "press Home\n",
        "key left\nkey down\nframe\n", "touch -1 began ", "touch 1 began "}) {
    EXPECT_NE(script.find(line), std::string::npos) << "no \"" << line << "\" in\n" << script;
  }
  checkpoint("at the end");
}

TEST_F(RecordingTest, TheFileIsRewrittenAtMostOnceASecondWhileFramesRun) {
  const auto file = folder / "game.sim";
  SessionRecording recording(file, seed, "Menu", game.settings, notes);
  EXPECT_EQ(recording.Keep(5000), -1) << "the opening is written at once";
  const std::string opening = ReadText(file);
  EXPECT_EQ(opening, recording.Text());

  InputFrame left;
  left.Release(Key::Left);
  recording.Frame(left);
  EXPECT_EQ(recording.Keep(5400), 600) << "not before a second has passed";
  EXPECT_EQ(ReadText(file), opening);
  EXPECT_EQ(recording.Keep(6000), -1);
  EXPECT_EQ(ReadText(file), recording.Text());
  EXPECT_NE(recording.Text(), opening);
  EXPECT_EQ(recording.Keep(9000), -1) << "nothing new, nothing written";
  EXPECT_TRUE(notes.lines().empty());
}

TEST_F(RecordingTest, AFileThatCannotBeWrittenIsSaidOnce) {
  ASSERT_FALSE(ReplaceFileContents(folder / "plain", "a file, not a folder"));
  SessionRecording recording(folder / "plain" / "game.sim", seed, "Menu", game.settings, notes);
  EXPECT_FALSE(recording.Save());
  recording.Frame({});
  EXPECT_FALSE(recording.Save());
  ASSERT_EQ(notes.lines().size(), 1u);
  EXPECT_NE(notes.lines()[0].find("cannot write the recording"), std::string::npos);
}

}  // namespace
}  // namespace vintrel::testing
