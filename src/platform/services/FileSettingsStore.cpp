#include "platform/services/FileSettingsStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/services/FileIo.h"
#include "platform/services/FileLock.h"
#include "platform/services/SettingsText.h"

namespace vintrel {

namespace fs = std::filesystem;

FileSettingsStore::FileSettingsStore(fs::path file, Log& log, std::function<void()> cannotSave)
    : file_(std::move(file)), log_(log), cannotSave_(std::move(cannotSave)) {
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
  if (it != values_.end() && it->second == value && changed_.empty()) return;
  values_.insert_or_assign(std::string(key), value);
  changed_.emplace(key);
  Save();
}

fs::path FileSettingsStore::Beside(std::string_view suffix) const {
  fs::path other = file_;
  other += suffix;
  return other;
}

void FileSettingsStore::Load() {
  // Not even a lock file beside a link, FIFO, device or folder.
  if (auto refused = NotARegularFile(file_)) {
    CannotSave("settings: " + *refused + "; settings are kept in memory only");
    return;
  }
  // Repairs and clean-ups take turns with other instances.
  const FileLock lock(Beside(".lock"));
  std::string trouble;
  switch (ReadFile(values_, trouble)) {
    case Read::Usable:
      break;
    case Read::Repaired:
      // Written back at once: if the game quit before its next change, the next start would
      // otherwise find no file and lose these values.
      for (const auto& [key, value] : values_) changed_.insert(key);
      SaveHoldingTheLock();
      break;
    case Read::Refused:
      CannotSave("settings: " + trouble + "; settings are kept in memory only");
      break;
  }
  if (lock.held()) RemoveStaleTemporaries();
}

void FileSettingsStore::Save() {
  if (auto refused = NotARegularFile(file_)) {
    CannotSave("settings: cannot save (" + *refused + "); settings are kept in memory");
    return;
  }
  // The lock file needs the folder; the write below says it if the folder cannot be made.
  std::error_code ignored;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ignored);
  // Without the lock (a read-only folder, a lock file that is not ours) the write still replaces
  // the file whole; only a change of another instance in the same moment could be lost.
  const FileLock lock(Beside(".lock"));
  SaveHoldingTheLock();
}

void FileSettingsStore::SaveHoldingTheLock() {
  SettingsValues onDisk;
  std::string trouble;
  if (ReadFile(onDisk, trouble) == Read::Refused) {
    CannotSave("settings: cannot save (" + trouble + "); settings are kept in memory");
    return;
  }
  for (const auto& key : changed_) onDisk.insert_or_assign(key, values_.at(key));
  // Keys that a file cannot hold stay in memory.
  for (const auto& [key, value] : values_) {
    if (!IsSettingsKey(key)) onDisk.insert_or_assign(key, value);
  }
  values_ = std::move(onDisk);
  if (auto error = ReplaceFileContents(file_, FormatSettings(values_))) {
    CannotSave("settings: cannot save (" + *error + "); settings are kept in memory");
    return;
  }
  changed_.clear();
}

FileSettingsStore::Read FileSettingsStore::ReadFile(SettingsValues& values, std::string& trouble) {
  FileContents contents = ReadWholeFile(file_, kMaxBytes);
  switch (contents.status) {
    case FileContents::Status::Missing:
      values.clear();
      return Read::Usable;
    case FileContents::Status::NotAFile:
      // Not ours to move aside or replace.
      trouble = contents.error;
      return Read::Refused;
    case FileContents::Status::Failed:
      values.clear();
      return KeepAside("could not be read (" + contents.error + ")", 0, trouble);
    case FileContents::Status::TooLarge: {
      // Its last line may be cut short: only whole lines count.
      const auto end = contents.text.rfind('\n');
      contents.text.resize(end == std::string::npos ? 0 : end + 1);
      values = ParseSettings(contents.text).values;
      return KeepAside("is larger than 1 MB", values.size(), trouble);
    }
    case FileContents::Status::Read:
      break;
  }
  ParsedSettings parsed = ParseSettings(contents.text);
  values = std::move(parsed.values);
  if (parsed.damaged) return KeepAside("was damaged", values.size(), trouble);
  return Read::Usable;
}

// Moves the file to `.bad` and the older damaged files one name on; the oldest of kKeptBadFiles
// goes. Anything but a regular file in one of those places stops it all, and then the damaged file
// stays where it is, unwritten.
FileSettingsStore::Read FileSettingsStore::KeepAside(std::string_view trouble, std::size_t readable,
                                                     std::string& said) {
  std::vector<fs::path> kept{Beside(".bad")};
  for (int i = 1; i < kKeptBadFiles; ++i) kept.push_back(Beside(".bad." + std::to_string(i)));
  std::string failure;
  for (const auto& place : kept) {
    if (auto refused = NotARegularFile(place)) {
      failure = *refused;
      break;
    }
  }
  if (failure.empty() && ::unlink(kept.back().c_str()) != 0 && errno != ENOENT) {
    failure = "removing " + kept.back().string() + ": " + std::generic_category().message(errno);
  }
  for (std::size_t i = kept.size() - 1; failure.empty() && i > 0; --i) {
    if (::rename(kept[i - 1].c_str(), kept[i].c_str()) != 0 && errno != ENOENT) {
      failure = "renaming " + kept[i - 1].string() + ": " + std::generic_category().message(errno);
    }
  }
  if (failure.empty() && ::rename(file_.c_str(), kept.front().c_str()) != 0) {
    failure = "renaming " + file_.string() + ": " + std::generic_category().message(errno);
  }
  std::string line = "settings: " + file_.string() + " ";
  line += trouble;
  line += "; ";
  line +=
      failure.empty() ? "kept it as " + kept.front().string() : "could not keep it aside (" + failure + ")";
  line += ", read " + std::to_string(readable) + (readable == 1 ? " entry" : " entries") + " from it";
  if (!failure.empty()) {
    // Said once, here: the caller's own line about the refusal is then not said again.
    said = file_.string() + " " + std::string(trouble) + " and could not be kept aside";
    CannotSave(line + "; it is left as it is and settings are kept in memory");
    return Read::Refused;
  }
  log_.Line(line);
  return Read::Repaired;
}

// Every write takes the lock, so a temporary found while holding it is a killed writer's.
void FileSettingsStore::RemoveStaleTemporaries() const {
  std::error_code error;
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!IsTemporaryOf(file_, it->path())) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(it->path().c_str());
  }
}

void FileSettingsStore::CannotSave(const std::string& line) {
  if (std::exchange(reportedSaveError_, true)) return;
  log_.Line(line);
  if (cannotSave_) cannotSave_();
}

}  // namespace vintrel
