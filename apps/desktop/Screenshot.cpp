/*
 * Draws one picture of the game without a window. RunScreenshot builds the canvas, the services
 * and the engine, loads the menu, and lets a ScriptedPlayer press its way to the wanted scene.
 * Then either a script or random moves shape that scene, and a single draw is read back and
 * written as a PNG. Failing to open or finish the script returns 2, other failures return 1.
 */
#include "Screenshot.h"

#include <fstream>
#include <ostream>
#include <random>

#include "DesktopServices.h"
#include "PngFile.h"
#include "ScriptedPlayer.h"
#include "frontend/BackAction.h"
#include "platform/loop/Notice.h"
#include "platform/sdl/InputRouter.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/Session.h"
#include "platform/sdl/WindowLoop.h"
#include "scenes/Scenes.h"

namespace vintrel {

namespace {
constexpr int kFramesBetweenMoves = 24;  // 0.4 s: each pop-up is over before the next move
constexpr int kStillFrames = 90;         // at least, after the last move

// Gives the operation ReachScene presses in the menu for --grid; anything but 4 or 5 falls to the
// default.
const char* GridOperation(int grid) {
  switch (grid) {
    case 4:
      return "FourStart";
    case 5:
      return "FiveStart";
    default:
      return "fThreStart";
  }
}
}  // namespace

bool ReachScene(ScriptedPlayer& player, const DesktopOptions& o, std::string& error) {
  std::vector<const char*> presses;
  // The theme comes first because its button is looked up in the menu, which the next press
  // leaves.
  if (o.light) presses.push_back("OnModeSwitch");
  if (o.screenshotScene == "Game") presses.push_back(GridOperation(o.grid));
  if (o.screenshotScene == "Tut") presses.push_back("OnHelp");
  for (const char* operation : presses) {
    if (!player.Press(operation)) {
      error = std::string("the menu has no button ") + operation;
      return false;
    }
    player.Frames(1);  // a scene a button loads is there at the end of the frame
  }
  return true;
}

void PlayMovesUntilStill(ScriptedPlayer& player, int moves, std::uint64_t seed) {
  std::mt19937_64 pick(seed);  // its sequence is fixed by the standard: the same picture everywhere
  const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down};
  for (int m = 0; m < moves; ++m) {
    // One draw from pick per move, and 25 frames after each, so 4 moves take 100 frames before the
    // settling run.
    player.Release(keys[pick() % 4]);
    player.Frames(1 + kFramesBetweenMoves);
  }
  player.RunUntilStill(kStillFrames);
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
  // Opened before the engine is built, so a wrong path ends the run early.
  std::ifstream script;
  if (!o.script.empty()) {
    script.open(o.script);
    if (!script) {
      err << "vintrel: cannot open " << o.script << '\n';
      return 2;
    }
  }

  // Memory storage keeps the player's own settings and kept games out of the picture; the two
  // functions given for the system ignore their text and return 0.
  DesktopServices services(DesktopServices::Storage::Memory,
                           {[](const char*) { return 0; }, [](const char*) { return 0; }});
  Engine engine(services.services(), o.seed);
  RegisterScenes(engine);
  engine.LoadSceneNow("Menu");
  InputRouter router(engine, GameBack);
  router.SetViewport({canvas->width(), canvas->height(), canvas->width(), canvas->height()});
  ScriptedPlayer player(engine, router.path());
  if (!ReachScene(player, o, error)) {
    err << "vintrel: " << error << '\n';
    return 1;
  }
  // A script replaces the random moves: --moves has no effect beside it.
  if (script.is_open()) {
    // The scene as a player's script leaves it: a card open, a game's end.
    if (!player.Run(script, error)) {
      err << "vintrel: the script " << o.script << " stopped at " << error << '\n';
      return 2;
    }
    // The script may end on a press or key that no frame has taken yet.
    player.HandleWaitingInput();
  } else {
    PlayMovesUntilStill(player, o.moves, o.seed);
  }

  Notice notice;
  if (!o.notice.empty()) notice.Show(o.notice);
  DrawList list;
  DrawScene(*engine.scene(), &notice, canvas->width(), canvas->height(), *painter, list);
  const std::vector<std::uint8_t> pixels = canvas->ReadRgba();
  if (const FileError failed = WritePng(o.screenshotFile, canvas->width(), canvas->height(), pixels)) {
    err << "vintrel: cannot write " << o.screenshotFile << " (" << *failed << ")\n";
    return 1;
  }
  return 0;
}

}  // namespace vintrel
