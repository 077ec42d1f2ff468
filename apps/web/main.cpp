// The browser's main: the game with the web backend's input and frame loop, started on the menu.
#include <cstdint>
#include <string>

#include "WebGame.h"
#include "platform/services/SettingsNotice.h"
#include "scenes/Extras.h"
#include "scenes/Scenes.h"

// The page's side, in library_app.js.
extern "C" {
// "?seed=N" in the address replays a game (tests, bug reports); otherwise every visit differs.
double vw_seed();
// Whether the browser asks for less motion.
bool vw_reduced_motion();
}

int main() {
  using namespace vintrel;
  // The game lives as long as the page does; nothing ever tears it down.
  auto* game = new WebGame(static_cast<std::uint64_t>(vw_seed()));
  WebLoop& loop = game->loop;
  game->input.SetWake([&loop] { loop.InputCame(); });
#if VINTREL_WEB_INSPECT
  game->input.SetListener(&game->recording);
#endif
  game->input.Install();
  loop.driver().SetMotion(&game->motion.tracker());
  game->motion.SetReduced(vw_reduced_motion());
  WebAccess& access = game->access;
  access.SetWake([&loop] { loop.RequestFrame(); });
  loop.SetPainted([&access] { access.Sync(); });
  access.Install();
  game->feedback.observer().Listen(game->announcer);
  Announcer& announcer = game->announcer;
  // A notice may come outside any input (the clipboard's answer, storage refused): it wakes the loop.
  game->notice.SetShown([&announcer, &loop](const std::string& text) {
    announcer.Notice(text);
    loop.RequestFrame();
  });
  RegisterScenes(game->engine);
  game->engine.LoadSceneNow("Menu");
#if VINTREL_WEB_INSPECT
  Expose(*game);
#endif
  loop.Start();
  Notice& notice = game->notice;
  game->settings.WhenRefused([&notice] { notice.Show(kScoresNotSavedNotice); });
  // A best stored in another tab shows here too, at once.
  Engine& engine = game->engine;
  game->settings.WhenChanged([&engine, &loop] {
    ShowStoredBests(engine);
    loop.RequestFrame();
  });
  game->settings.Install();
  return 0;
}
