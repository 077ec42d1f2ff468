#pragma once
#include <memory>

#include "inspect/StateDump.h"
#include "platform/engine/Engine.h"
#include "platform/loop/Notice.h"
#include "platform/sdl/DesktopOs.h"
#include "platform/services/Analytics.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "platform/services/KeptGameStore.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

class FileSettingsStore;

// Every service the game may ask of the desktop, alive as long as the engine that uses them.
// Settings ("settings.txt"), the kept games ("Kept3.txt" ...) and analytics ("analytics.jsonl")
// live in SDL's folder for the user's data of the game, or only in memory where there is none (and for
// pictures and tests).
class DesktopServices {
 public:
  enum class Storage { UserFolder, Memory };

  explicit DesktopServices(Storage storage, DesktopOs::System system = DesktopOs::SdlSystem());
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  Services services() { return {*settings_, log_, os_, analytics_, &android_, kept_.get()}; }
  // What the game asked of the world so far, for the state dump.
  DumpRecords records() const { return {&analytics_.events(), &os_.links(), &os_.shares(), &log_.lines()}; }

  Notice& notice() { return notice_; }
  // The game's log (standard error, and kept for the dump).
  RecordingLog& log() { return log_; }
  // The window's own notes (no vsync, no data folder, a failed link): standard error only, so the
  // dump's log holds what the game said, as the headless driver's does.
  Log& notes() { return stderr_; }
  SettingsStore& settings() { return *settings_; }
  // A save that found the settings file's lock taken is tried again, never waiting: the milliseconds
  // until the next try, or -1 when nothing is pending (a chore of the window's loop).
  int KeepSettings();
  // At exit, with the window gone: waits a little for the lock. False when a change is lost.
  bool FlushSettings();

 private:
  StderrLog stderr_;
  RecordingLog log_{&stderr_};
  std::unique_ptr<SettingsStore> settings_;
  FileSettingsStore* file_ = nullptr;  // settings_, when kept in a file
  std::unique_ptr<KeptGameStore> kept_;
  std::unique_ptr<Analytics> analyticsFile_;  // none where there is no data folder
  RecordingAnalytics analytics_;
  Notice notice_;
  DesktopOs desktopOs_;
  RecordingOsBridge os_{&desktopOs_};
  InProcessAndroidBridge android_;
};

}  // namespace vintrel
