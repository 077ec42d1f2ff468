#pragma once
#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "SdlEvents.h"
#include "board/BoardAccess.h"
#include "frontend/BackAction.h"
#include "frontend/MenuController.h"
#include "platform/sdl/InputRouter.h"

namespace vintrel::testing {

// The real InputRouter on the real scenes: events pushed through SDL's queue, then logic frames
// as the window's loop runs them (the input of each frame taken from the router).
struct InputTest : SdlTest {
  GameOnDesktop game;
  InputRouter router{game.engine, GameBack};
  InputFrame frame;
  bool wanted = false;  // some event since the last Pump asked for a frame
  double now = 0;       // the loop's clock when Pump takes the events, in seconds

  void SetUp() override {
    SdlTest::SetUp();
    router.SetViewport({540, 960, 540, 960});
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Pump() {
    wanted = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) wanted = router.Handle(e, now) || wanted;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      router.TakeFrame(frame);
      game.engine.Tick(frame);
    }
  }
  void StartGrid3() {
    MenuController::ModeNum = 3;
    game.engine.LoadSceneNow("Game");
    Frames(30);
    ASSERT_EQ(FirstCircle(), (Vec3{0, 0, 0}));
  }
  Vec3 FirstCircle() {
    Vec3 at{99, 99, 99};
    VisitRunningBoard(game.scene(),
                      [&](auto& board, std::string_view) { at = board.Circles().at(0)->position(); });
    return at;
  }
  std::size_t CircleCount() {
    std::size_t n = 0;
    VisitRunningBoard(game.scene(), [&](auto& board, std::string_view) { n = board.Circles().size(); });
    return n;
  }
  // Centre of a screen element in output pixels from the top left, for an output of w x h.
  Vec2 CentreOf(const char* object, float w, float h) {
    const GameObject* o = game.scene().Find(object);
    EXPECT_NE(o, nullptr) << object;
    Vec2 centre, size;
    MappingFor(game.scene(), w, h).Locate(*o->GetComponent<ScreenRect>(), centre, size);
    return centre;
  }
};

}  // namespace vintrel::testing
