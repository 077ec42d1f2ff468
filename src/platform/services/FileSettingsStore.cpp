#include "platform/services/FileSettingsStore.h"

#include <utility>

#include "platform/services/FileIo.h"
#include "platform/services/SettingsText.h"

namespace vintrel {

FileSettingsStore::FileSettingsStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
  Load();
}

int FileSettingsStore::GetInt(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void FileSettingsStore::SetInt(std::string_view key, int value) {
  if (!IsSettingsKey(key)) {
    // A programming slip, not a player's problem: keep the value for this run.
    values_.insert_or_assign(std::string(key), value);
    if (!std::exchange(reportedBadKey_, true)) {
      log_.Line("settings: key \"" + std::string(key) +
                "\" has characters a settings file cannot hold; kept in memory only");
    }
    return;
  }
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value && saved_) return;
  values_.insert_or_assign(std::string(key), value);
  Save();
}

void FileSettingsStore::Load() {
  FileContents contents = ReadWholeFile(file_);
  switch (contents.status) {
    case FileContents::Status::Missing:
      return;
    case FileContents::Status::NotAFile:
      // Not ours to move aside (a folder, say); saves will fail and this line already says why.
      log_.Line("settings: " + contents.error + "; settings are kept in memory only");
      reportedSaveError_ = true;
      return;
    case FileContents::Status::Failed:
      KeepAside("could not be read (" + contents.error + ")", 0);
      return;
    case FileContents::Status::Read:
      break;
  }
  ParsedSettings parsed = ParseSettings(contents.text);
  values_ = std::move(parsed.values);
  if (parsed.damaged) KeepAside("was damaged", values_.size());
}

// Moves the bad file out of the way and writes what was read back at once: if the game quit
// before its next change, the next start would otherwise find no file and lose those values.
void FileSettingsStore::KeepAside(std::string_view trouble, std::size_t readable) {
  std::filesystem::path bad = file_;
  bad += ".bad";
  std::error_code error;
  std::filesystem::rename(file_, bad, error);
  std::string line = "settings: " + file_.string() + " ";
  line += trouble;
  line += "; ";
  line += error ? "could not keep it aside (" + error.message() + ")" : "kept it as " + bad.string();
  line += ", read " + std::to_string(readable) + (readable == 1 ? " entry" : " entries") + " from it";
  log_.Line(line);
  saved_ = false;
  Save();
}

void FileSettingsStore::Save() {
  if (auto error = ReplaceFileContents(file_, FormatSettings(values_))) {
    saved_ = false;
    if (!std::exchange(reportedSaveError_, true)) {
      log_.Line("settings: cannot save (" + *error + "); settings are kept in memory");
    }
    return;
  }
  saved_ = true;
}

}  // namespace vintrel
