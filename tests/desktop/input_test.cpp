// SDL events through the real queue into the real event handler, and their effect on the game.
#include <gtest/gtest.h>

#include <string>

#include "InputFixture.h"
#include "board/BoardAccess.h"
#include "frontend/BackAction.h"
#include "frontend/MenuController.h"
#include "platform/sdl/InputRouter.h"

namespace vintrel::testing {
namespace {

TEST_F(InputTest, ArrowKeyReleaseMovesTheBoardOneCell) {
  StartGrid3();
  Push(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
  Pump();
  EXPECT_FALSE(wanted) << "a key press alone is nothing for the game";
  // Frames run between press and release, so a move caused by the press would show up here and not
  // be mistaken for the release's.
  Frames(2);
  EXPECT_EQ(FirstCircle(), (Vec3{0, 0, 0}));

  Push(KeyEvent(SDL_KEYUP, SDLK_LEFT));
  Pump();
  EXPECT_TRUE(wanted);
  EXPECT_TRUE(router.Busy()) << "a released key waits for its frame";
  Frames(1);
  EXPECT_FALSE(router.Busy());
  EXPECT_EQ(FirstCircle(), (Vec3{-1, 0, 0}));
  EXPECT_EQ(CircleCount(), 2u);  // and a new circle came in
  // The extra frames would reveal a release that stayed in the router and was read a second time.
  Frames(30);
  EXPECT_EQ(FirstCircle(), (Vec3{-1, 0, 0})) << "one release, one move";
}

TEST_F(InputTest, DragAndSwipeMoveTheBoardOneCell) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    Vec3 expect;
  };
  // Window and finger y grow downwards while the board's y grows upwards, so the drag from y 600
  // to 380 expects +1. Finger positions are fractions of the window: 0.3 to 0.7 of a width of 540
  // is a swipe of 216 pixels.
  const Case cases[] = {
      {"mouse drag left",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 400, 480), MouseMotion(300, 482),
        MouseButton(SDL_MOUSEBUTTONUP, 200, 485)},
       {-1, 0, 0}},
      {"mouse drag up",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 270, 600), MouseMotion(272, 500),
        MouseButton(SDL_MOUSEBUTTONUP, 275, 380)},
       {0, 1, 0}},
      {"finger swipe right",
       {Finger(SDL_FINGERDOWN, 0.3f, 0.5f), Finger(SDL_FINGERMOTION, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 0.7f, 0.51f)},
       {1, 0, 0}},
      {"finger swipe down",
       {Finger(SDL_FINGERDOWN, 0.5f, 0.3f), Finger(SDL_FINGERUP, 0.5f, 0.6f)},
       {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loads the scene afresh, so the circle moved by the previous case is gone and the count
    // starts from one again.
    StartGrid3();
    // The whole gesture is queued before a frame runs, so its beginning and end must both survive
    // being taken in a single Pump.
    for (const SDL_Event& e : c.events) Push(e);
    Pump();
    EXPECT_TRUE(wanted);
    Frames(3);
    EXPECT_EQ(FirstCircle(), c.expect);
    EXPECT_EQ(CircleCount(), 2u);
  }
}

TEST_F(InputTest, ShortMouseMoveIsNoSwipe) {
  StartGrid3();
  // The pointer ends 10 pixels right and 4 down of where it started, which is too short for a
  // swipe.
  for (const SDL_Event& e : {MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), MouseMotion(275, 482),
                             MouseButton(SDL_MOUSEBUTTONUP, 280, 484)}) {
    Push(e);
  }
  Pump();
  Frames(3);
  EXPECT_EQ(FirstCircle(), (Vec3{0, 0, 0}));
  // A move would have brought in a second circle, as in the drag test.
  EXPECT_EQ(CircleCount(), 1u);
}

TEST_F(InputTest, ClickOnTheThreeByThreeButtonStartsThatGame) {
  struct Case {
    const char* name;
    Viewport viewport;
  };
  // On a high-DPI screen the window has half as many units as output pixels.
  for (const Case& c : {Case{"plain", {540, 960, 540, 960}}, Case{"high DPI", {540, 960, 1080, 1920}}}) {
    SCOPED_TRACE(c.name);
    GameOnDesktop fresh;
    InputRouter r(fresh.engine, GameBack);
    r.SetViewport(c.viewport);
    fresh.engine.LoadSceneNow("Menu");
    const GameObject* o = fresh.scene().Find("Grid3Button");
    ASSERT_NE(o, nullptr);
    Vec2 centre, size;
    MappingFor(fresh.scene(), static_cast<float>(c.viewport.pixelWidth),
               static_cast<float>(c.viewport.pixelHeight))
        .Locate(*o->GetComponent<ScreenRect>(), centre, size);
    // Button centres come in output pixels but mouse events in window units. On the high-DPI case
    // the factor is 540 / 1080 = 0.5, so a centre at output x 600 is clicked at window x 300.
    const float toWindow =
        static_cast<float>(c.viewport.windowWidth) / static_cast<float>(c.viewport.pixelWidth);
    const int x = static_cast<int>(centre.x * toWindow), y = static_cast<int>(centre.y * toWindow);
    // The release is a few units off the press, as a hand's would be, and must still count as a
    // click on the button.
    for (const SDL_Event& e :
         {MouseButton(SDL_MOUSEBUTTONDOWN, x, y), MouseButton(SDL_MOUSEBUTTONUP, x + 3, y - 2)}) {
      Push(e);
    }
    // The fixture's Pump would feed these events to its own router, which drives another engine,
    // so the queue is drained into `r` here.
    SDL_Event e;
    while (SDL_PollEvent(&e)) r.Handle(e, 0);
    EXPECT_EQ(MenuController::ModeNum, 0) << "the press waits for the frame that ends the touch";
    InputFrame f;
    for (int i = 0; i < 3; ++i) {
      r.TakeFrame(f);
      fresh.engine.Tick(f);
    }
    EXPECT_EQ(fresh.scene().name(), "Game");
    EXPECT_EQ(MenuController::ModeNum, 3);
    // The new scene never saw the click's touch end: no swipe, the first circle stands alone.
    std::vector<Vec3> circles;
    VisitRunningBoard(fresh.scene(), [&](auto& board, std::string_view) {
      for (const GameObject* circle : board.Circles()) circles.push_back(circle->position());
    });
    EXPECT_EQ(circles, std::vector<Vec3>{(Vec3{0, 0, 0})});
  }
}

TEST_F(InputTest, TapOnAButtonPressesIt) {
  game.engine.LoadSceneNow("Menu");
  const Vec2 c = CentreOf("Grid4Button", 540, 960);
  // SDL gives finger positions as fractions of the window, so the centre in pixels is divided by
  // the viewport's 540 x 960.
  Push(Finger(SDL_FINGERDOWN, c.x / 540, c.y / 960));
  Push(Finger(SDL_FINGERUP, c.x / 540, c.y / 960));
  Pump();
  Frames(2);
  EXPECT_EQ(game.scene().name(), "Game");
  EXPECT_EQ(MenuController::ModeNum, 4);
}

TEST_F(InputTest, WobbleShortOfASwipeOnEitherAxisStillPresses) {
  // 15 pixels right and 15 down: too little for a swipe on either axis, so it is a tap.
  game.engine.LoadSceneNow("Menu");
  const Vec2 c = CentreOf("Grid5Button", 540, 960);
  const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
  Push(MouseMotion(x + 8, y + 8));
  Push(MouseButton(SDL_MOUSEBUTTONUP, x + 15, y + 15));
  Pump();
  Frames(3);
  EXPECT_EQ(game.scene().name(), "Game");
  EXPECT_EQ(MenuController::ModeNum, 5);
}

TEST_F(InputTest, PressNeedsDownAndUpOnTheSameButtonWithoutASwipe) {
  struct Case {
    const char* name;
    const char* downOn;
    const char* upOn;
    bool viaElsewhere;  // the pointer strays far and comes back before the release
  };
  // A press takes three things together, and each case breaks one: the release is on another
  // button, on something that is no button, or on the right button after a swipe.
  for (const Case& c : {Case{"released on another button", "Grid3Button", "Grid4Button", false},
                        Case{"released off every button", "Grid3Button", "Title", false},
                        Case{"came back after a swipe", "Grid3Button", "Grid3Button", true}}) {
    SCOPED_TRACE(c.name);
    // ModeNum is static and may still hold a value from an earlier test, while the check below
    // needs it to start at 0.
    ResetLaunchState();
    game.engine.LoadSceneNow("Menu");
    const Vec2 down = CentreOf(c.downOn, 540, 960), up = CentreOf(c.upOn, 540, 960);
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(down.x), static_cast<int>(down.y)));
    // The 200 pixel detour makes the touch a swipe, and coming back to the starting point does not
    // turn it into a tap again.
    if (c.viaElsewhere) Push(MouseMotion(static_cast<int>(down.x) + 200, static_cast<int>(down.y)));
    Push(MouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(up.x), static_cast<int>(up.y)));
    Pump();
    Frames(3);
    EXPECT_EQ(game.scene().name(), "Menu");
    EXPECT_EQ(MenuController::ModeNum, 0);
  }
}

TEST_F(InputTest, SwipeThatStartsOnAButtonSwipesAndPressesNothing) {
  StartGrid3();
  const Vec2 home = CentreOf("HomeButton", 540, 960);
  const int x = static_cast<int>(home.x), y = static_cast<int>(home.y);
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
  // Window y falls by 300 in all, which is a swipe up the screen, so the board below moves by +1
  // in y. The scene staying "Game" shows that the button under the press did nothing.
  Push(MouseMotion(x, y - 100));
  Push(MouseButton(SDL_MOUSEBUTTONUP, x, y - 300));
  Pump();
  Frames(3);
  EXPECT_EQ(game.scene().name(), "Game");
  EXPECT_EQ(FirstCircle(), (Vec3{0, 1, 0}));
}

TEST_F(InputTest, MouseCopiesOfTouchesAndOtherButtonsAreIgnored) {
  game.engine.LoadSceneNow("Menu");
  const Vec2 c = CentreOf("Grid3Button", 540, 960);
  const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
  // SDL marks the mouse events it makes up from touches with this id. The finger events arrive as
  // well, so taking both would count one touch twice.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_TOUCH_MOUSEID));
  Push(MouseButton(SDL_MOUSEBUTTONUP, x, y, SDL_TOUCH_MOUSEID));
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y, 0, SDL_BUTTON_RIGHT));
  Push(MouseButton(SDL_MOUSEBUTTONUP, x, y, 0, SDL_BUTTON_RIGHT));
  Push(MouseMotion(x, y, 0, 0));  // hovering
  Pump();
  EXPECT_FALSE(wanted);
  EXPECT_FALSE(router.Busy());
  Frames(3);
  EXPECT_EQ(game.scene().name(), "Menu");
}

TEST_F(InputTest, EscapeGoesBackOrQuits) {
  struct Case {
    const char* scene;
    bool openHelp;
    const char* after;  // scene after the frames that follow; null: the window closes
  };
  // The menu comes twice because Escape depends on what is open: with the rules card up it only
  // closes the card, and without it the window is asked to close.
  for (const Case& c : {Case{"Game", false, "Menu"}, Case{"Tut", false, "Menu"}, Case{"Menu", true, "Menu"},
                        Case{"Menu", false, nullptr}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.openHelp ? " with the rules card" : ""));
    GameOnDesktop fresh;
    InputRouter r(fresh.engine, GameBack);
    // The Game scene is loaded directly here, without the menu button that would have chosen the
    // grid size.
    MenuController::ModeNum = 3;
    fresh.engine.LoadSceneNow(c.scene);
    if (c.openHelp) FindButton(fresh.scene(), "OpenHelp")->Press();
    SDL_Event e = KeyEvent(SDL_KEYUP, SDLK_ESCAPE);
    // The event goes straight to this case's own router instead of through SDL's queue.
    EXPECT_TRUE(r.Handle(e, 0));
    InputFrame f;
    for (int i = 0; i < 3; ++i) {
      r.TakeFrame(f);
      fresh.engine.Tick(f);
    }
    EXPECT_EQ(r.quitRequested(), c.after == nullptr);
    // When the window is to close there is no following scene to compare.
    if (c.after != nullptr) {
      EXPECT_EQ(fresh.scene().name(), c.after);
    }
    if (c.openHelp) {
      EXPECT_EQ(FindButton(fresh.scene(), "OnExitHelp"), nullptr) << "the card is closed";
      EXPECT_NE(FindButton(fresh.scene(), "fThreStart"), nullptr) << "the menu is back";
    }
  }
}

TEST_F(InputTest, QuitEventClosesTheWindow) {
  // Value initialisation clears the event, so only its type needs setting.
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  Pump();
  EXPECT_TRUE(router.quitRequested());
}

TEST_F(InputTest, LosingFocusEndsAHeldTouch) {
  StartGrid3();
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 400, 480));
  // The pointer has gone 150 pixels, but the button is still down; the board must stay put as long
  // as the touch has not ended.
  Push(MouseMotion(250, 480));
  Pump();
  Frames(2);
  EXPECT_FALSE(router.Busy()) << "a button held down needs no frames of its own";
  // Losing focus can mean that the button's release never arrives, so the held touch is cancelled
  // here, and this needs a frame to reach the game.
  EXPECT_TRUE(router.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), 0));
  EXPECT_TRUE(router.Busy()) << "the touch's cancelling waits for a frame";
  Frames(2);
  EXPECT_FALSE(router.Busy());
  // The release that comes later, elsewhere, is no swipe.
  Push(MouseButton(SDL_MOUSEBUTTONUP, 100, 480));
  Pump();
  // No touch is left for this release to end, so it does not even ask for a frame.
  EXPECT_FALSE(wanted);
  Frames(3);
  EXPECT_EQ(FirstCircle(), (Vec3{0, 0, 0}));
}

TEST_F(InputTest, PositionsAreOutputPixelsFromTheBottomLeft) {
  // Mouse in window units, fingers normalised: both end up in output pixels, y up.
  router.SetViewport({540, 960, 1080, 1920});
  game.engine.LoadSceneNow("Game");
  // Output is twice the window size, so this point is (270, 480) from the top left, and with y
  // turned up 1920 - 480 = 1440.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240));
  // As fractions of 1080 x 1920 this is (810, 480) from the top left, again 1440 from the bottom.
  Push(Finger(SDL_FINGERDOWN, 0.75f, 0.25f));
  Pump();
  // The frame is inspected without a Tick, since only what the router puts into it matters here.
  router.TakeFrame(frame);
  ASSERT_EQ(frame.touches().size(), 2u);
  EXPECT_EQ(frame.touches()[0].fingerId, InputRouter::kMouseFinger);
  EXPECT_EQ(frame.touches()[0].position, (Vec2{270, 1440}));
  EXPECT_EQ(frame.touches()[0].phase, TouchPhase::Began);
  EXPECT_NE(frame.touches()[1].fingerId, InputRouter::kMouseFinger);
  EXPECT_EQ(frame.touches()[1].position, (Vec2{810, 1440}));
}

TEST_F(InputTest, TwoFingersKeepTheirOwnTouches) {
  game.engine.LoadSceneNow("Game");
  Push(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1));
  Push(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2));
  Pump();
  router.TakeFrame(frame);
  ASSERT_EQ(frame.touches().size(), 2u);
  const int first = frame.touches()[0].fingerId, second = frame.touches()[1].fingerId;
  EXPECT_NE(first, second);
  // Only finger 1 sends an event. Finger 2 must still appear in the next frame, as Stationary, or
  // the game would lose a touch that is held still.
  Push(Finger(SDL_FINGERUP, 0.1f, 0.2f, 1));
  Pump();
  router.TakeFrame(frame);
  // The lifted finger is still listed in the frame that reports its end.
  ASSERT_EQ(frame.touches().size(), 2u);
  EXPECT_EQ(frame.touches()[0].fingerId, first);
  EXPECT_EQ(frame.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(frame.touches()[1].fingerId, second);
  EXPECT_EQ(frame.touches()[1].phase, TouchPhase::Stationary);
  EXPECT_FALSE(router.Busy()) << "the finger still down needs no frames of its own";
}

TEST_F(InputTest, RedrawEventsAskForAFrame) {
  for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_SHOWN}) {
    // These events mean the window's picture may be missing or the wrong size, so a frame is
    // needed even when nothing in the game moves.
    EXPECT_TRUE(router.Handle(WindowEvent(what), 0)) << int{what};
  }
  // Moving the window leaves its picture intact, so no frame is asked for.
  EXPECT_FALSE(router.Handle(WindowEvent(SDL_WINDOWEVENT_MOVED), 0));
}

}  // namespace
}  // namespace vintrel::testing
