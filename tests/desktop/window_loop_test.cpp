// The whole window under SDL's dummy video driver: events in, frames out, until the quit event.
#include <gtest/gtest.h>

#include <memory>

#include "DesktopFixture.h"
#include "SdlEvents.h"
#include "frontend/BackAction.h"
#include "platform/loop/Notice.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/InputRouter.h"
#include "platform/sdl/WindowLoop.h"

namespace vintrel::testing {
namespace {

// The window on the menu, its loop not yet running.
struct WindowLoopTest : SdlTest {
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<Painter> painter;
  GameOnDesktop game;
  InputRouter router{game.engine, GameBack};
  Notice notice;
  std::unique_ptr<WindowLoop> loop;

  void SetUp() override {
    SdlTest::SetUp();
    std::string error;
    window = DesktopWindow::Create(error);
    ASSERT_TRUE(window) << error;
    painter = Painter::Create(window->renderer(), error);
    ASSERT_TRUE(painter) << error;
    game.engine.LoadSceneNow("Menu");
    loop = std::make_unique<WindowLoop>(game.engine, *window, router, *painter, notice, game.log);
  }
};

TEST_F(WindowLoopTest, RunsTheGameFromClicksUntilQuit) {
  // A click on "3 x 3", where the window shows it.
  const Viewport v = window->viewport();
  const GameObject* button = game.scene().Find("Grid3Button");
  Vec2 centre, size;
  MappingFor(game.scene(), static_cast<float>(v.pixelWidth), static_cast<float>(v.pixelHeight))
      .Locate(*button->GetComponent<ScreenRect>(), centre, size);
  const int x =
      static_cast<int>(centre.x * static_cast<float>(v.windowWidth) / static_cast<float>(v.pixelWidth));
  const int y =
      static_cast<int>(centre.y * static_cast<float>(v.windowHeight) / static_cast<float>(v.pixelHeight));
  for (SDL_Event e : {MouseButton(SDL_MOUSEBUTTONDOWN, x, y), MouseButton(SDL_MOUSEBUTTONUP, x, y)})
    SDL_PushEvent(&e);
  // Stop once the game has drawn a few frames; the loop would otherwise wait for input.
  int gameFrames = 0;
  loop->OnFrameDrawn([&] {
    if (game.scene().name() == "Game" && ++gameFrames == 3) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  loop->Run();

  EXPECT_EQ(game.scene().name(), "Game");
  EXPECT_EQ(gameFrames, 3);
  // The click, down and up before the first frame, is taken within that drawn frame.
  EXPECT_GE(loop->framesDrawn(), 3u);
  int w = 0, h = 0;
  const std::vector<std::uint8_t> pixels = loop->Snapshot(w, h);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w * h * 4));
  const Picture picture(pixels, w, h);
  EXPECT_GT(picture.DistinctColors(), 20);
}

TEST_F(WindowLoopTest, PresentsANoticeUntilItHasFadedAndRestsWithNothingOfItOnScreen) {
  notice.Show("Link copied");
  int fading = 0;  // frames presented while it fades
  loop->OnFrameDrawn([&] {
    if (notice.showing() && notice.Opacity() < 1) ++fading;
  });
  // Where the loop would go to sleep, it stops instead.
  loop->SetChore([&] {
    if (loop->driver().Idle()) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return -1;
  });
  loop->Run();

  EXPECT_FALSE(notice.showing());
  EXPECT_GT(fading, 0) << "the fade is presented";
  for (const DrawCommand& c : loop->driver().drawList().commands)
    EXPECT_NE(c.text, "Link copied") << "the last frame presented still shows the notice";
}

}  // namespace
}  // namespace vintrel::testing
