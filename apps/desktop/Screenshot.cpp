#include "Screenshot.h"

#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>

#include "DesktopServices.h"
#include "SimDriver.h"
#include "frontend/MenuController.h"
#include "platform/loop/Notice.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/Session.h"
#include "platform/sdl/WindowLoop.h"
#include "scenes/Scenes.h"

namespace vintrel {

namespace {
constexpr int kFramesBetweenMoves = 24;  // 0.4 s: each pop-up is over before the next move
constexpr int kSettleFrames = 90;        // at least, after the last move
constexpr int kMostSettleFrames = 1200;
}  // namespace

void PlayMovesAndSettle(Engine& engine, int moves, std::uint64_t seed) {
  std::mt19937_64 pick(seed);  // its sequence is fixed by the standard: the same picture everywhere
  const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down};
  InputFrame none;
  for (int m = 0; m < moves; ++m) {
    InputFrame press;
    press.Release(keys[pick() % 4]);
    engine.Tick(press);
    for (int i = 0; i < kFramesBetweenMoves; ++i) engine.Tick(none);
  }
  for (int i = 0; i < kSettleFrames || (engine.HasPendingWork() && i < kMostSettleFrames); ++i)
    engine.Tick(none);
}

int RunScreenshot(const DesktopOptions& o, std::ostream& err) {
  SdlSession session(SdlSession::Video::Headless);  // no window to show
  if (!session.ok()) {
    err << "vintrel: cannot start SDL for the picture: " << session.error() << '\n';
    return 1;
  }
  std::string error;
  auto canvas = OffscreenCanvas::Create(o.width, o.height, error);
  auto painter = canvas ? Painter::Create(canvas->renderer(), error) : nullptr;
  if (!painter) {
    err << "vintrel: " << error << '\n';
    return 1;
  }

  DesktopServices services(DesktopServices::Storage::Memory,
                           {[](const char*) { return 0; }, [](const char*) { return 0; }});
  std::ostringstream unused;
  std::unique_ptr<SimDriver> driver;
  std::unique_ptr<Engine> own;
  Engine* engine = nullptr;
  if (!o.script.empty()) {
    // The scene as the driver's script leaves it: a card open, a game's end, a menu with bests.
    std::ifstream script(o.script);
    if (!script) {
      err << "vintrel: cannot open " << o.script << '\n';
      return 2;
    }
    driver = std::make_unique<SimDriver>(unused, err);
    MenuController::a = o.light ? 1 : 0;
    MenuController::ModeNum = o.grid;
    std::string bad;
    if (!driver->Execute("scene " + o.screenshotScene, bad) || driver->Run(script) != 0) {
      err << "vintrel: the script " << o.script << " stopped " << bad << '\n';
      return 2;
    }
    engine = &driver->engine();
  } else {
    MenuController::a = o.light ? 1 : 0;
    MenuController::ModeNum = o.grid;
    own = std::make_unique<Engine>(services.services(), o.seed);
    engine = own.get();
    RegisterScenes(*engine);
    engine->LoadSceneNow(o.screenshotScene);
    PlayMovesAndSettle(*engine, o.moves, o.seed);
  }

  Notice notice;
  if (!o.notice.empty()) notice.Show(o.notice);
  DrawList list;
  DrawScene(*engine->scene(), &notice, canvas->width(), canvas->height(), *painter, list);
  const std::vector<std::uint8_t> pixels = canvas->ReadRgba();
  if (const FileError failed = WritePng(o.screenshotFile, canvas->width(), canvas->height(), pixels)) {
    err << "vintrel: cannot write " << o.screenshotFile << " (" << *failed << ")\n";
    return 1;
  }
  return 0;
}

}  // namespace vintrel
