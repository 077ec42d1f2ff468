/*
 * Passes the session's input to a recorder and writes the script it builds to a file. Input marks
 * the recording as changed, and Keep turns that mark into a Save once enough time has passed.
 */
#include "SessionRecording.h"

#include "platform/services/FileIo.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

SessionRecording::SessionRecording(std::filesystem::path file, std::uint64_t seed,
                                   std::string_view firstScene, const SettingsStore& settings, Log& notes)
    : file_(std::move(file)),
      notes_(notes),
      recorder_(seed, firstScene, "the desktop window, --record", &settings) {}

void SessionRecording::Pressed(std::string_view operation) {
  recorder_.Press(operation);
  changed_ = true;
}

void SessionRecording::LoadingScene(std::string_view name) {
  recorder_.LoadScene(name);
  changed_ = true;
}

void SessionRecording::Frame(const InputFrame& input) {
  recorder_.Frame(input);
  changed_ = true;
}

std::string SessionRecording::Text() const {
  return recorder_.Text();
}

int SessionRecording::Keep(std::uint64_t nowMs) {
  if (!changed_) return -1;
  // The first save has no earlier time to compare with and happens at once.
  if (!savedAt_ || nowMs - *savedAt_ >= kSaveEveryMs) {
    savedAt_ = nowMs;
    Save();
    return -1;
  }
  // Saved at 5000 and asked at 5300, this gives 5000 + 1000 - 5300 = 700 ms. The test above keeps
  // the result between 1 and 1000.
  return static_cast<int>(*savedAt_ + kSaveEveryMs - nowMs);
}

bool SessionRecording::Save() {
  // Cleared even if the write fails, so Keep tries again after further input.
  changed_ = false;
  if (const FileError error = ReplaceFileContents(file_, Text())) {
    // Said once; later writes are tried all the same, the disk may come back.
    if (!failedOnce_) notes_.Line("cannot write the recording: " + *error);
    failedOnce_ = true;
    return false;
  }
  return true;
}

}  // namespace vintrel
