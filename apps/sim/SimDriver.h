#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "feedback/BoardMotion.h"
#include "feedback/Feedback.h"
#include "platform/audio/RecordingFeedback.h"
#include "platform/engine/Engine.h"
#include "platform/input/FrameInput.h"
#include "platform/input/Input.h"
#include "platform/loop/FrameDriver.h"
#include "platform/services/Analytics.h"
#include "platform/services/KeptGameStore.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

class AndroidBridge;

struct SimOptions {
  static constexpr long kDefaultMaxFrames = 1000000;
  std::string settingsFile;            // the file store there instead of one in memory
  long maxFrames = kDefaultMaxFrames;  // frames a run may pass in all
};

// The headless driver: runs the real scenes from a script of commands, one a line, and prints a
// JSON line for every `dump`.
class SimDriver {
 public:
  SimDriver(std::ostream& out, std::ostream& err, const SimOptions& options = {});
  ~SimDriver();

  // Runs a whole script: 0 when it ran to its end, 2 at the first bad line.
  int Run(std::istream& script);
  // One line; false with `error` set when the line is bad.
  bool Execute(std::string_view line, std::string& error);

  Engine& engine() { return *engine_; }
  std::string Dump();
  const RecordingLog& log() const { return log_; }

  // One line being run, as the table of commands sees it.
  struct Call;

  // Ends the scene as a relaunch of the game would: a new engine on the same settings and kept
  // games (a file store is read again), every class-level field back at its launch value.
  void Restart();

 private:
  void OpenStores();
  void Launch();
  bool Command(const std::vector<std::string_view>& words, std::string& error);
  // False, running none, when they would take the run past its frame limit.
  bool RunFrames(long count);

  std::ostream& out_;
  std::ostream& err_;  // bad lines; the game's log goes to standard error through the log
  long maxFrames_;
  long framesRun_ = 0;
  std::string settingsFile_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<KeptGameStore> kept_;
  StderrLog stderr_;
  RecordingLog log_;
  RecordingOsBridge os_;
  RecordingAnalytics analytics_;
  std::unique_ptr<AndroidBridge> android_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<BoardMotion> motion_;
  ScriptedInput pending_;  // the `key` and `touch` lines before the next frame
  std::unique_ptr<FrameDriver> frames_;
  std::unique_ptr<Feedback> feedback_;
  // The feedback of the launches before this one: the dump holds everything since the start.
  std::vector<SoundRecord> earlierSounds_;
  std::vector<PulseRecord> earlierPulses_;
};

}  // namespace vintrel
