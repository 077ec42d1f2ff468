// The browser's main: the page's services with recorders in front of them (for the state dump the
// tests read), the engine with the game's scenes, and the web backend's input and frame loop.
#include "platform/web/Export.h"

#include <cstdint>
#include <string>

#include "PageRecording.h"
#include "feedback/Announcements.h"
#include "feedback/BoardMotion.h"
#include "feedback/Feedback.h"
#include "frontend/BackAction.h"
#include "game/GridModes.h"
#include "inspect/Buttons.h"
#include "inspect/StateDump.h"
#include "platform/engine/Engine.h"
#include "platform/loop/Notice.h"
#include "platform/services/Analytics.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#include "platform/services/SettingsNotice.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/ConsoleLog.h"
#include "platform/web/WebAccess.h"
#include "platform/web/WebAnalytics.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebKeptGameStore.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebOsBridge.h"
#include "platform/web/WebSettingsStore.h"
#include "scenes/Extras.h"
#include "scenes/Scenes.h"
#include "scenes/ScreenForReaders.h"

// The page's side, in library_app.js.
extern "C" {
// "?seed=N" in the address replays a game (tests, bug reports); otherwise every visit differs.
double vw_seed();
// Gives the page window.vintrelState(), window.vintrelRecording() and the other inspection calls.
void vw_expose(void* game);
// Whether the browser asks for less motion.
bool vw_reduced_motion();
}

namespace vintrel {

namespace {

constexpr const char* kCanvas = "#canvas";

struct WebGame {
  explicit WebGame(std::uint64_t seed)
      : recording(seed, "Menu", settings),
        engine(Services{settings, log, os, analytics, &android, &kept}, seed) {}

  ConsoleLog console;
  RecordingLog log{&console};
  WebSettingsStore settings{"vintrel:", console, GridBestKeys()};
  WebKeptGameStore kept{"vintrel-kept:"};
  Notice notice;
  WebOsBridge browserOs{notice};
  RecordingOsBridge os{&browserOs};
  WebAnalytics browserAnalytics;
  RecordingAnalytics analytics{&browserAnalytics};
  InProcessAndroidBridge android{os, log};
  PageRecording recording;  // before the engine: it takes the settings as the game finds them
  Engine engine;
  WebSound sound;
  WebVibrator vibrator;
  Feedback feedback{engine, &sound, &vibrator};
  BoardMotion motion{engine, feedback.observer(), false};
  CanvasRenderer canvas{kCanvas};
  WebInput input{engine, GameBack, canvas, kCanvas};
  WebLoop loop{engine, canvas, input, notice};
  WebAccess access{engine, canvas, input.path(), &ScreenForReaders};
  Announcer announcer{[this](const std::string& text) { access.Say(text); }};
  std::string reply;  // the last text handed to the page; valid until the next call
};

WebGame& Game(void* game) {
  return *static_cast<WebGame*>(game);
}

}  // namespace

}  // namespace vintrel

extern "C" {

VINTREL_WEB_EXPORT const char* vintrel_state(void* game) {
  auto& g = vintrel::Game(game);
  const vintrel::DumpRecords records{&g.analytics.events(),
                                     &g.os.links(),
                                     &g.os.shares(),
                                     &g.log.lines(),
                                     &g.feedback.record().sounds(),
                                     &g.feedback.record().pulses()};
  g.reply = vintrel::DumpState(g.engine, records);
  return g.reply.c_str();
}

// The game so far as a vintrel-sim script.
VINTREL_WEB_EXPORT const char* vintrel_recording(void* game) {
  auto& g = vintrel::Game(game);
  g.reply = g.recording.Text();
  return g.reply.c_str();
}

VINTREL_WEB_EXPORT const char* vintrel_buttons(void* game) {
  auto& g = vintrel::Game(game);
  // Where a player would tap, in CSS pixels from the page's top left.
  g.reply = vintrel::ButtonsJson(g.engine.scene(), static_cast<float>(g.canvas.width()),
                                 static_cast<float>(g.canvas.height()), g.canvas.pointScale(),
                                 g.canvas.cssPerPixel());
  return g.reply.c_str();
}

// The notice on screen, empty when none shows.
VINTREL_WEB_EXPORT const char* vintrel_notice(void* game) {
  const vintrel::Notice& notice = vintrel::Game(game).notice;
  return notice.showing() ? notice.text().c_str() : "";
}

// Holds the frame loop (1) or lets it go on (0), and paints the frame on screen whole: a test
// compares the layered drawing of a frame with the whole one.
VINTREL_WEB_EXPORT void vintrel_hold(void* game, int held) {
  vintrel::Game(game).loop.Hold(held != 0);
}

VINTREL_WEB_EXPORT void vintrel_paint_whole(void* game) {
  vintrel::Game(game).loop.PaintWhole();
}

VINTREL_WEB_EXPORT int vintrel_loop_running(void* game) {
  return vintrel::Game(game).loop.running() ? 1 : 0;
}

}  // extern "C"

int main() {
  using namespace vintrel;
  // The game lives as long as the page does; nothing ever tears it down.
  auto* game = new WebGame(static_cast<std::uint64_t>(vw_seed()));
  WebLoop& loop = game->loop;
  game->input.SetWake([&loop] { loop.InputCame(); });
  game->input.SetListener(&game->recording);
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
  vw_expose(game);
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
