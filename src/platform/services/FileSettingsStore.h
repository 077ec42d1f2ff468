#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SettingsText.h"

namespace vintrel {

// The desktop's settings: a small text file (see SettingsText.h), written through on every change so
// that a crash at any moment leaves either the old or the new file.
//
// Several game instances may share the file: a save takes the lock beside it (`<file>.lock`), reads
// the file again and writes what it holds with only this store's own changes on top, so no
// instance undoes another's. A damaged or oversized file is kept aside as `<file>.bad` (the older
// ones as `.bad.1`, `.bad.2`) and the store starts with every entry that could be read; a file that
// cannot be kept aside is never written over. A link, FIFO, device or folder in the file's place is
// neither read nor replaced. When the file cannot be written the store says so once on the log (and
// to `cannotSave`) and goes on in memory, trying again on each change.
class FileSettingsStore final : public SettingsStore {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  static constexpr int kKeptBadFiles = 3;

  FileSettingsStore(std::filesystem::path file, Log& log, std::function<void()> cannotSave = {});

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::map<std::string, int, std::less<>> Entries() const override { return values_; }

  const std::filesystem::path& file() const { return file_; }

 private:
  enum class Read { Usable, Repaired, Refused };

  void Load();
  void Save();
  void SaveHoldingTheLock();
  // The file's entries now; a damaged file is kept aside first (Repaired: it is gone, write them
  // back). Refused, with `trouble` said, when the file must not be written.
  Read ReadFile(SettingsValues& values, std::string& trouble);
  Read KeepAside(std::string_view trouble, std::size_t readable, std::string& said);
  void RemoveStaleTemporaries() const;
  void CannotSave(const std::string& line);
  std::filesystem::path Beside(std::string_view suffix) const;

  std::filesystem::path file_;
  Log& log_;
  std::function<void()> cannotSave_;
  std::map<std::string, int, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;  // keys set here and not yet in the file
  bool reportedSaveError_ = false;
  bool reportedBadKey_ = false;
};

}  // namespace vintrel
