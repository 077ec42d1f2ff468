#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/BestKeys.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SettingsText.h"

namespace vintrel {

// The desktop's settings: a small text file (see SettingsText.h), written through on every change so
// that a crash at any moment leaves either the old or the new file.
//
// Several game instances may share the file. Every read sees the file as it is now, another
// instance's saves included, with this store's unsaved changes on top. A save takes the lock beside
// the file (`<file>.lock`) without ever waiting for it, reads the file again and writes what it
// holds with only this store's own changes on top, so no instance undoes another's; a best (see
// BestKeys.h) keeps the higher of the two. A save that finds the lock taken stays pending: it is
// tried again at the next change, by Retry and by Flush, and never written without the lock; one
// still pending after kTellPendingAfter is said. A damaged or oversized file is kept aside as
// `<file>.bad` (the older ones as `.bad.1`, `.bad.2`) and the store starts with every entry that
// could be read; a file that cannot be kept aside is never written over. A link, FIFO, device or
// folder in the file's place is neither read nor replaced. When the file cannot be saved the store
// says so on the log (and to `cannotSave`), again after each save that worked in between, and goes
// on in memory, trying again on each change.
class FileSettingsStore final : public SettingsStore {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  static constexpr int kKeptBadFiles = 3;
  static constexpr std::chrono::milliseconds kRetryEvery{250};
  static constexpr std::chrono::milliseconds kTellPendingAfter{2000};
  // What Flush waits for the lock at most, by default.
  static constexpr std::chrono::milliseconds kFlushWait{2000};

  FileSettingsStore(std::filesystem::path file, Log& log, std::function<void()> cannotSave = {},
                    BestKeys bests = {});
  // A last try of what is pending.
  ~FileSettingsStore() override;
  FileSettingsStore(const FileSettingsStore&) = delete;
  FileSettingsStore& operator=(const FileSettingsStore&) = delete;

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::map<std::string, int, std::less<>> Entries() const override;

  // Tries what is pending again, without waiting. The milliseconds after which it wants to be
  // called again, or -1 when nothing is pending.
  int Retry();
  // Waits up to `wait` for the lock and saves what is pending (at exit, once the window is gone).
  // False when something is still unsaved.
  bool Flush(std::chrono::milliseconds wait = kFlushWait);
  bool pending() const { return !pending_.empty(); }

  const std::filesystem::path& file() const { return file_; }
  // A tool that is no window (the headless driver) may wait for the lock at each save, so that a
  // change is in the file when the call returns; a window never does.
  void WaitForTheLock(std::chrono::milliseconds wait) { saveWait_ = wait; }
  // Tests: the clock that times the pending saves.
  void UseClock(Clock clock) { clock_ = std::move(clock); }

 private:
  enum class Read { Usable, Repaired, Refused };
  // Which file the store last read or wrote: another instance's save replaces it.
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    std::timespec changed{};
    bool operator==(const Stamp& other) const;
  };

  void Load();
  void Save(std::chrono::milliseconds wait);
  void SaveHoldingTheLock();
  void Refresh() const;
  // The file's entries now; a damaged file is kept aside first (Repaired: it is gone, write them
  // back). Refused, with `trouble` said, when the file must not be written.
  Read ReadFile(SettingsValues& values, std::string& trouble);
  Read KeepAside(std::string_view trouble, std::size_t readable, std::string& said);
  void StillPending(const std::string& why);
  void CannotSave(const std::string& line);
  std::filesystem::path Beside(std::string_view suffix) const;
  std::optional<Stamp> StampOfFile() const;

  std::filesystem::path file_;
  Log& log_;
  std::function<void()> cannotSave_;
  BestKeys bests_;
  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
  std::chrono::milliseconds saveWait_{0};
  mutable SettingsValues stored_;      // the file's entries when last read or written
  mutable std::optional<Stamp> seen_;  // that file
  SettingsValues pending_;             // set here and not yet in the file
  SettingsValues memoryOnly_;          // keys that a file cannot hold
  std::optional<std::chrono::steady_clock::time_point> pendingSince_;  // a save found the lock taken
  bool toldCannotSave_ = false;                                        // since the last save that worked
  bool reportedBadKey_ = false;
};

}  // namespace vintrel
