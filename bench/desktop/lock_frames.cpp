// The desktop window's frames while another instance holds the settings file's lock, beside the
// same session with the lock free: the real window loop under SDL's dummy video driver, its
// settings in a file with the window's retry chore, playing 3 x 3 games to their end with arrow
// keys (each game end saves a best) and a theme switch in the menu between games. Prints the
// longest frame (present to present) and the start of the store, in ms, for both.
//   vintrel-lock-frames [GAMES]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "frontend/BackAction.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "game/LaunchState.h"
#include "inspect/Buttons.h"
#include "platform/engine/Engine.h"
#include "platform/loop/Notice.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/InputRouter.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Session.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/services/Analytics.h"
#include "platform/services/FileLock.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#include "scenes/Scenes.h"

namespace vintrel {
namespace {

namespace fs = std::filesystem;

double Ms(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

struct Figures {
  double start = 0;    // making the store, as the window does before its first frame
  double longest = 0;  // the longest present-to-present time of the session
  double median = 0;
  int saves = 0;         // bests stored
  bool pending = false;  // a change still unsaved when the session ended
};

void PushKey(SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
  }
}

Figures Session(const fs::path& file, bool held, int games) {
  std::optional<FileLock> holder;
  if (held) holder.emplace(fs::path(file.string() + ".lock"));
  Figures figures;
  StderrLog log;
  RecordingLog gameLog{&log};
  RecordingOsBridge os;
  RecordingAnalytics analytics;
  InProcessAndroidBridge android{os, gameLog};
  const Uint64 before = SDL_GetPerformanceCounter();
  FileSettingsStore settings(file, log, {}, GridBestKeys());
  figures.start = Ms(before, SDL_GetPerformanceCounter());
  ResetLaunchState();
  Engine engine(Services{settings, gameLog, os, analytics, &android}, 7);
  RegisterScenes(engine);
  engine.LoadSceneNow("Menu");
  std::string error;
  auto window = DesktopWindow::Create(error);
  auto painter = window ? Painter::Create(window->renderer(), error) : nullptr;
  if (!painter) {
    std::fprintf(stderr, "vintrel-lock-frames: %s\n", error.c_str());
    std::exit(1);
  }
  Notice notice;
  InputRouter router(engine, GameBack);
  WindowLoop loop(engine, *window, router, *painter, notice, log);
  loop.SetChore([&settings] { return settings.Retry(); });
  std::vector<double> frames;
  Uint64 last = 0;
  int played = 0;
  int frame = 0;
  const SDL_Keycode keys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
  loop.OnFrameDrawn([&] {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (last != 0) frames.push_back(Ms(last, now));
    last = now;
    ++frame;
    Scene& scene = *engine.scene();
    if (scene.name() == "Menu") {
      if (played == games) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return;
      }
      FindButton(scene, "OnModeSwitch")->Press();
      FindButton(scene, "fThreStart")->Press();
      return;
    }
    const GameMg* manager = scene.Find("GameManager")->GetComponent<GameMg>();
    if (manager->closed()) {
      ++played;
      FindButton(scene, "Home")->Press();
    } else if (frame % 4 == 0) {
      PushKey(keys[(frame / 4) % 4]);
    }
  });
  loop.Run();
  figures.pending = settings.pending();
  figures.saves = played;
  std::sort(frames.begin(), frames.end());
  if (!frames.empty()) {
    figures.longest = frames.back();
    figures.median = frames[frames.size() / 2];
  }
  return figures;
}

}  // namespace
}  // namespace vintrel

int main(int argc, char** argv) {
  using namespace vintrel;
  const int games = argc > 1 ? std::atoi(argv[1]) : 5;
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlSession session(SdlSession::Video::Headless);
  if (!session.ok()) {
    std::fprintf(stderr, "vintrel-lock-frames: %s\n", session.error().c_str());
    return 1;
  }
  char pattern[] = "/tmp/vintrel-lock-frames-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  std::printf("%-6s %10s %10s %11s %6s\n", "lock", "start ms", "median ms", "longest ms", "games");
  Figures figures[2];
  for (const bool held : {false, true}) {
    std::filesystem::remove(folder / "settings.txt");
    const Figures& f = figures[held ? 1 : 0] = Session(folder / "settings.txt", held, games);
    std::printf("%-6s %10.2f %10.2f %11.2f %6d%s\n", held ? "held" : "free", f.start, f.median, f.longest,
                f.saves, f.pending ? "  (saves pending at the end, made at exit)" : "");
  }
  std::printf("held - free: start %+.2f ms, longest frame %+.2f ms\n", figures[1].start - figures[0].start,
              figures[1].longest - figures[0].longest);
  std::filesystem::remove_all(folder);
  return 0;
}
