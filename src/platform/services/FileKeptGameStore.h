#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/services/KeptGameStore.h"

namespace vintrel {

class Log;

// The desktop's kept games: one small file per key in the settings' folder (`Kept4.txt`), written
// as the settings file is: under the lock beside it (`Kept4.txt.lock`), through a unique temporary
// that is flushed to the disk and renamed over the file, so that a crash at any moment leaves the
// old record or the new one. A read takes no lock and never waits. Each game instance writes only
// the keys of the grids it plays, so two windows never damage each other's record; two playing the
// same grid take turns, and the last to move wins. A save that finds the lock taken is kept and
// tried again at the next change and when the store closes. A record set aside goes to
// `Kept4.txt.bad`, replacing an older one.
class FileKeptGameStore final : public KeptGameStore {
 public:
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  FileKeptGameStore(std::filesystem::path folder, Log& log);
  ~FileKeptGameStore() override;
  FileKeptGameStore(const FileKeptGameStore&) = delete;
  FileKeptGameStore& operator=(const FileKeptGameStore&) = delete;

  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, std::string_view record) override;
  void Clear(std::string_view key) override;
  void SetAside(std::string_view key) override;

  // A tool that is no window (the headless driver) may wait for the lock at each save; a window
  // never does.
  void WaitForTheLock(std::chrono::milliseconds wait) { saveWait_ = wait; }
  std::filesystem::path FileOf(std::string_view key) const;

 private:
  // Saves what is pending; a key whose lock is taken stays pending.
  void SavePending(std::chrono::milliseconds wait);
  void Trouble(const std::string& line);

  std::filesystem::path folder_;
  Log& log_;
  std::chrono::milliseconds saveWait_{0};
  // Not yet in the files: a record, or none for a cleared one.
  std::map<std::string, std::optional<std::string>, std::less<>> pending_;
  bool told_ = false;  // a failed save was said since the last one that worked
};

}  // namespace vintrel
