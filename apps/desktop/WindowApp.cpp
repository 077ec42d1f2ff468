/*
 * Runs the game in a real window from start to exit status. RunWindowApp brings up SDL, the window
 * and the painter, giving up with 1 at the first that fails, then connects engine, sound, title,
 * recording and input around a WindowLoop. Once the loop returns, the recording is saved a last
 * time and the last picture and the state dump are written, each if asked for. The recording has
 * to be set up before the first scene loads.
 */
#include "WindowApp.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>

#include "DesktopServices.h"
#include "PngFile.h"
#include "SessionRecording.h"
#include "TitleVoice.h"
#include "feedback/BoardMotion.h"
#include "feedback/Feedback.h"
#include "frontend/BackAction.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/InputRouter.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/Session.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/sdl/WindowTitle.h"
#include "platform/services/FileIo.h"
#include "scenes/Scenes.h"

namespace vintrel {

namespace {

// A variable set to an empty string counts as unset.
bool Named(const char* variable) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0';
}

}  // namespace

const char* NoDisplayMessage() {
  return "vintrel: no display to open the window on; play in a browser with `scripts/play --web`, or run "
         "`scripts/play` on a desktop.";
}

bool DisplayNamed() {
#if defined(__linux__)
  // A chosen driver (kmsdrm, offscreen, ...) knows its own display.
  return Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("SDL_VIDEODRIVER");
#else
  // Elsewhere nothing is tested up front; SdlSession and DesktopWindow::Create report the failure.
  return true;
#endif
}

int RunWindowApp(const DesktopOptions& o, std::ostream& err) {
  if (!DisplayNamed()) {
    err << NoDisplayMessage() << '\n';
    return 1;
  }
  SdlSession session;
  if (!session.ok()) {
    err << NoDisplayMessage() << " (SDL: " << session.error() << ")\n";
    return 1;
  }
  std::string error;
  auto window = DesktopWindow::Create(error);
  if (!window) {
    err << NoDisplayMessage() << " (" << error << ")\n";
    return 1;
  }
  auto painter = Painter::Create(window->renderer(), error);
  if (!painter) {
    err << "vintrel: " << error << '\n';
    return 1;
  }
  DesktopServices services(DesktopServices::Storage::UserFolder);
  // A new game every run, unless a seed is asked for.
  const std::uint64_t seed = o.seedGiven ? o.seed : FreshSeed();
  Engine engine(services.services(), seed);
  RegisterScenes(engine);
  SdlSound sound(services.notes());
  // Only a dump at exit shows the sounds and pulses: a player's window keeps none.
  Feedback feedback(engine, &sound, nullptr, o.dumpOnExit.empty() ? 0 : RecordingFeedback::kAll);
  const WindowTitle title(window->window());
  TitleVoice voice(engine, title);
  feedback.observer().Listen(voice);
  services.notice().SetShown([&voice](const std::string& text) { voice.Notice(text); });
  std::optional<SessionRecording> recording;
  // Takes the same seed the engine was given, drawn or asked for; a replay could not match the
  // session otherwise.
  if (!o.record.empty()) recording.emplace(o.record, seed, "Menu", services.settings(), services.notes());
  engine.LoadSceneNow("Menu");
  BoardMotion motion(engine, feedback.observer(), o.reducedMotion);
  InputRouter router(engine, GameBack);
  WindowLoop loop(engine, *window, router, *painter, services.notice(), services.notes());
  loop.driver().SetMotion(&motion.tracker());
  // recording sits in an optional, so the router gets a listener only with --record.
  if (recording) router.SetListener(&*recording);
  loop.SetChore([&recording, &services] {
    const int settings = services.KeepSettings();
    const int record = recording ? recording->Keep(SdlMilliseconds()) : -1;
    // -1 means nothing is pending, so a plain minimum would hide the other's wait. With -1 and
    // 400, max gives 400; with 250 and 400, min gives 250; with -1 twice, the result is -1.
    return settings < 0 || record < 0 ? std::max(settings, record) : std::min(settings, record);
  });
  loop.Run();

  // A failed write sets the status and goes on, so one bad path does not cost the other outputs.
  int status = 0;
  if (recording && !recording->Save()) {
    err << "vintrel: cannot write " << o.record << '\n';
    status = 1;
  }
  if (!o.shotOnExit.empty()) {
    int w = 0, h = 0;
    // Taken while the window is still shown, ahead of the Hide below.
    const std::vector<std::uint8_t> pixels = loop.Snapshot(w, h);
    if (const FileError failed = WritePng(o.shotOnExit, w, h, pixels)) {
      err << "vintrel: cannot write " << o.shotOnExit << " (" << *failed << ")\n";
      status = 1;
    }
  }
  if (!o.dumpOnExit.empty()) {
    DumpRecords records = services.records();
    // Sounds and pulses are held by Feedback, not by the services, so records() leaves them to be
    // added here.
    records.sounds = &feedback.record().sounds();
    records.haptics = &feedback.record().pulses();
    if (const FileError failed =
            ReplaceFileContents(o.dumpOnExit, DumpState(engine, records) + '\n', MissingFolders::Fail)) {
      err << "vintrel: cannot write " << o.dumpOnExit << " (" << *failed << ")\n";
      status = 1;
    }
  }
  // A save still waiting for another instance's lock: the player has quit, so the wait for it is
  // no longer a frozen window.
  window->Hide();
  services.FlushSettings();
  return status;
}

}  // namespace vintrel
