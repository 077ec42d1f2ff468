// The desktop played with the keyboard alone, through the real event handler: Tab and Shift+Tab
// walk the screen's buttons, Enter or Space press the focused one the way a click would, the
// arrows keep moving the board, and the canvas rings the focused button.
#include <gtest/gtest.h>

#include <string>

#include "InputFixture.h"
#include "platform/render/DrawList.h"

namespace vintrel::testing {
namespace {

struct KeyboardTest : InputTest {
  // Sends a whole stroke, press and release, with the same modifiers on both. Pump clears wanted
  // first, so afterwards it speaks for this stroke alone.
  void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event down = KeyEvent(SDL_KEYDOWN, key);
    down.key.keysym.mod = mod;
    SDL_Event up = KeyEvent(SDL_KEYUP, key);
    up.key.keysym.mod = mod;
    Push(down);
    Push(up);
    Pump();
  }
  // Gives the operation name of the button under the focus ring, or an empty string if there is
  // none; a ring value of 0 means no focus.
  std::string Focused() {
    const Button* b = ActiveButtonOf(game.scene(), router.path().focusRing());
    return b != nullptr ? b->operation : "";
  }
  void TabTo(const std::string& operation) {
    // At most 12 tabs, so an operation that no button has fails the check below and does not loop
    // for ever.
    for (int i = 0; i < 12 && Focused() != operation; ++i) Key(SDLK_TAB);
    ASSERT_EQ(Focused(), operation);
  }
  bool BoardFull() {
    bool full = false;
    VisitRunningBoard(game.scene(), [&](auto& board, std::string_view) {
      full = board.EndMSG != nullptr && board.EndMSG->activeSelf();
    });
    return full;
  }
};

TEST_F(KeyboardTest, AWholeGameFromTheMenuAndBackHomeWithTheKeyboardAlone) {
  game.engine.LoadSceneNow("Menu");
  Frames(1);
  TabTo("fThreStart");
  Key(SDLK_RETURN);
  Frames(2);
  ASSERT_EQ(game.scene().name(), "Game");
  EXPECT_EQ(router.path().focusRing(), 0u) << "a new screen starts with no focus";

  const SDL_Keycode arrows[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
  int moves = 0;
  // Cycles left, right, up, down until the end message is active. The cap of 400 moves stops a
  // game that never fills up, and the 40 frames let each move play out before the next key.
  for (; moves < 400 && !BoardFull(); ++moves) {
    Key(arrows[moves % 4]);
    Frames(40);
  }
  ASSERT_TRUE(BoardFull()) << "the arrows played the game to its end";
  EXPECT_GT(moves, 3);

  TabTo("Home");
  Key(SDLK_SPACE);
  Frames(2);
  EXPECT_EQ(game.scene().name(), "Menu");
}

TEST_F(KeyboardTest, TabWalksInReadingOrderAndShiftTabGoesBack) {
  game.engine.LoadSceneNow("Menu");
  Frames(1);
  Key(SDLK_TAB);
  EXPECT_EQ(Focused(), "OnSoundSwitch");
  EXPECT_TRUE(wanted) << "the ring moved: a frame to draw";
  Key(SDLK_TAB);
  EXPECT_EQ(Focused(), "OpenHelp");
  // Two steps back from the second button: the first lands on OnSoundSwitch, the second wraps
  // round to the last button.
  Key(SDLK_TAB, KMOD_LSHIFT);
  Key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(Focused(), "OnAndroidTextSharingClick") << "round to the last";
  // The canvas rings the focused button: one more rounded rectangle, around it.
  const DrawList plain = BuildDrawList(game.scene(), 540, 960);
  // Both lists come from the same scene and size, so the one extra command can only be due to the
  // focus ring.
  const DrawList ringed = BuildDrawList(game.scene(), 540, 960, DrawOptions{1, router.path().focusRing()});
  EXPECT_EQ(ringed.commands.size(), plain.commands.size() + 1);
}

TEST_F(KeyboardTest, ArrowsStillMoveTheBoardWhileAButtonHasTheFocus) {
  StartGrid3();
  TabTo("Relaod");
  Key(SDLK_LEFT);
  Frames(1);
  EXPECT_EQ(FirstCircle(), (Vec3{-1, 0, 0}));
  EXPECT_EQ(Focused(), "Relaod") << "the arrows leave the focus where it is";
}

TEST_F(KeyboardTest, EnterWithNoFocusAndAClickBothLeaveTheGameAsItIs) {
  StartGrid3();
  Key(SDLK_RETURN);
  Frames(2);
  EXPECT_EQ(game.scene().name(), "Game") << "nothing focused, nothing pressed";
  TabTo("Home");
  const Vec2 at = CentreOf("HomeButton", 540, 960);
  // The click lands 200 pixels right of and 300 above the Home button, so it presses nothing there
  // and only takes the focus away.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x) + 200, static_cast<int>(at.y) - 300));
  Pump();
  EXPECT_EQ(router.path().focusRing(), 0u) << "pointing hides the ring";
  Push(MouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(at.x) + 200, static_cast<int>(at.y) - 300));
  Pump();
  // Had the focus stayed on Home, this Enter would have pressed it and left the Game scene.
  Key(SDLK_RETURN);
  Frames(2);
  EXPECT_EQ(game.scene().name(), "Game");
}

}  // namespace
}  // namespace vintrel::testing
