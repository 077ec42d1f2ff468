#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "inspect/GameRecorder.h"
#include "platform/input/InputPath.h"

namespace vintrel {

class Log;
class SettingsStore;

// --record FILE: the whole session as a vintrel-sim script, from the settings the game found at
// launch to the last frame, so that the driver replays it to the same state. The file is replaced
// whole (temporary file, rename) at most once a second while frames run, and at exit: a crash
// loses about a second of play.
class SessionRecording final : public InputListener {
 public:
  static constexpr std::uint64_t kSaveEveryMs = 1000;

  // Call before the first scene loads: `settings` are what the game will read.
  SessionRecording(std::filesystem::path file, std::uint64_t seed, std::string_view firstScene,
                   const SettingsStore& settings, Log& notes);

  void Pressed(std::string_view operation) override;
  void LoadingScene(std::string_view name) override;
  void Frame(const InputFrame& input) override;

  // Writes the file when it changed and a second has passed since the last write. Returns the
  // milliseconds until it next wants to write, or -1 when nothing waits to be written.
  int Keep(std::uint64_t nowMs);
  // Writes the file now; false (and a log line) when that failed.
  bool Save();
  // The script so far.
  std::string Text() const;

 private:
  std::filesystem::path file_;
  Log& notes_;
  GameRecorder recorder_;
  bool changed_ = true;
  bool failedOnce_ = false;
  std::optional<std::uint64_t> savedAt_;
};

}  // namespace vintrel
