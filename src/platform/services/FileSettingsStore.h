#pragma once
#include <filesystem>

#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

// The desktop's settings: a small text file (see SettingsText.h), written through on every change so
// that a crash at any moment leaves either the old or the new file. A damaged file is kept aside as
// `<file>.bad` and the store starts with every entry that could be read. When the file cannot be
// written the store says so once on the log and goes on in memory, trying again on each change.
class FileSettingsStore final : public SettingsStore {
 public:
  FileSettingsStore(std::filesystem::path file, Log& log);

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::map<std::string, int, std::less<>> Entries() const override { return values_; }

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void KeepAside(std::string_view trouble, std::size_t readable);
  void Save();

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, int, std::less<>> values_;
  bool saved_ = true;  // the file holds values_
  bool reportedSaveError_ = false;
  bool reportedBadKey_ = false;
};

}  // namespace vintrel
