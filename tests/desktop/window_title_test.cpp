// The desktop's announcements and screens in the window title, played through the real event
// handler.
#include <gtest/gtest.h>

#include <string>

#include "InputFixture.h"
#include "TitleVoice.h"
#include "game/GameMg.h"
#include "platform/loop/Notice.h"
#include "platform/sdl/WindowTitle.h"

namespace vintrel::testing {
namespace {

// Plays the game in a hidden SDL window and reads the title back from SDL to see what was
// announced. Game feedback reaches the voice through the observer, and the voice writes to the
// title object. SetUp must create the window before it makes the real title and starts listening.
// Screen names are checked after a frame has run, while a notice is written at once.
struct WindowTitleTest : InputTest {
  void SetUp() override {
    InputTest::SetUp();
    window = SDL_CreateWindow("Vintrel", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    title = WindowTitle(window);
    game.feedback.observer().Listen(voice);
  }
  void TearDown() override {
    // TearDown runs even when SetUp stopped at its assertion, so the window may be null.
    if (window != nullptr) SDL_DestroyWindow(window);
  }
  std::string Title() const { return SDL_GetWindowTitle(window); }
  void Press(const char* operation) {
    Button* b = FindButton(game.scene(), operation);
    ASSERT_NE(b, nullptr) << operation;
    b->Press();
  }
  int Score() { return game.scene().Find("GameManager")->GetComponent<GameMg>()->Score; }
  // Counting i upwards cycles left, up, right, down; 5 gives up again. The key is released before
  // the frames run, so each call is one separate press.
  void Arrow(int i) {
    const SDL_Keycode arrows[] = {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN};
    Push(KeyEvent(SDL_KEYDOWN, arrows[i % 4]));
    Push(KeyEvent(SDL_KEYUP, arrows[i % 4]));
    Pump();
    Frames(40);
  }

  SDL_Window* window = nullptr;
  // Declared before voice, which is built from it. It starts without a window and SetUp assigns
  // the real one into this same object.
  WindowTitle title{nullptr};
  TitleVoice voice{game.engine, title};
};

TEST_F(WindowTitleTest, APointAndTheEndChangeTheTitle) {
  StartGrid3();
  EXPECT_EQ(Title(), "Vintrel \u2014 Score 0. Best 0.");
  int moves = 0;
  for (; moves < 400 && Score() == 0; ++moves) Arrow(moves);
  ASSERT_GT(Score(), 0) << "the arrows scored";
  // Announced in the frame the point came, before the end could come.
  if (!game.scene().Find("GameManager")->GetComponent<GameMg>()->closed()) {
    EXPECT_EQ(Title(), "Vintrel \u2014 Score " + std::to_string(Score()));
  }
  // moves carries on from the first loop, so the arrow cycle is unbroken and 800 caps both loops
  // together.
  for (; moves < 800 && !game.scene().Find("GameManager")->GetComponent<GameMg>()->closed(); ++moves)
    Arrow(moves);
  ASSERT_TRUE(game.scene().Find("GameManager")->GetComponent<GameMg>()->closed());
  // Only the start is compared, since more text may follow. The full stop after the score keeps 12
  // from matching 123.
  EXPECT_EQ(Title().rfind("Vintrel \u2014 Board full. Score " + std::to_string(Score()) + ".", 0), 0u)
      << Title();
}

TEST_F(WindowTitleTest, ANoticeIsWrittenToTheTitleAsItShows) {
  Notice notice;
  notice.SetShown([this](const std::string& text) { voice.Notice(text); });
  notice.Show("Link copied");
  EXPECT_EQ(Title(), "Vintrel \u2014 Link copied");
}

// Each screen without a game names itself as it shows, so the last game's text never stays up.
TEST_F(WindowTitleTest, TheMenuAndTheTutorialSayThemselvesAsTheyShow) {
  game.engine.LoadSceneNow("Menu");
  Frames(1);
  EXPECT_EQ(Title(), "Vintrel \u2014 Menu");
  Press("OnHelp");
  Frames(1);
  ASSERT_EQ(game.scene().name(), "Tut");
  EXPECT_EQ(Title(), "Vintrel \u2014 Tutorial");
  // The first press turns to the second page within Tut; the next one leaves for the Menu.
  Press("NextScene");
  Frames(1);
  EXPECT_EQ(Title(), "Vintrel \u2014 Tutorial") << "the second page is the same screen";
  Press("NextScene");
  Frames(1);
  EXPECT_EQ(Title(), "Vintrel \u2014 Menu");

  StartGrid3();
  // Scoring first puts game text in the title, so the final check proves that the menu replaced
  // it.
  for (int moves = 0; moves < 400 && Score() == 0; ++moves) Arrow(moves);
  ASSERT_NE(Title(), "Vintrel \u2014 Menu");
  Press("Home");
  Frames(1);
  ASSERT_EQ(game.scene().name(), "Menu");
  EXPECT_EQ(Title(), "Vintrel \u2014 Menu") << "no game text on the menu";
}

TEST(WindowTitle, IsTheGamesNameWithTheAnnouncement) {
  EXPECT_EQ(TitleWith(""), "Vintrel");
  EXPECT_EQ(TitleWith("Score 5"), "Vintrel \u2014 Score 5");
  EXPECT_EQ(ScreenName("Tut"), "Tutorial");
  // An unknown scene has no name, and TitleWith turns that empty text into the bare game name,
  // without a dash.
  EXPECT_EQ(ScreenName("Elsewhere"), "");
}

}  // namespace
}  // namespace vintrel::testing
