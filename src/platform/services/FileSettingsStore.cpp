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

bool FileSettingsStore::Stamp::operator==(const Stamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

FileSettingsStore::FileSettingsStore(fs::path file, Log& log, std::function<void()> cannotSave,
                                     BestKeys bests)
    : file_(std::move(file)), log_(log), cannotSave_(std::move(cannotSave)), bests_(std::move(bests)) {
  Load();
}

FileSettingsStore::~FileSettingsStore() {
  // Other failures said already that the settings are kept in memory only.
  if (pending_.empty() || Flush() || !pendingSince_) return;
  std::string keys;
  for (const auto& [key, value] : pending_) keys += (keys.empty() ? "" : ", ") + key;
  log_.Line("settings: the game closes with changes it could not save (" + keys + ")");
}

int FileSettingsStore::GetInt(std::string_view key) const {
  if (const auto it = memoryOnly_.find(key); it != memoryOnly_.end()) return it->second;
  Refresh();
  const auto stored = stored_.find(key);
  const auto mine = pending_.find(key);
  if (mine != pending_.end()) {
    return bests_.Kept(key, stored == stored_.end() ? std::nullopt : std::optional<int>(stored->second),
                       mine->second);
  }
  return stored == stored_.end() ? 0 : stored->second;
}

std::map<std::string, int, std::less<>> FileSettingsStore::Entries() const {
  Refresh();
  SettingsValues all = stored_;
  for (const auto& [key, value] : pending_) bests_.Write(all, key, value);
  for (const auto& [key, value] : memoryOnly_) all.insert_or_assign(key, value);
  return all;
}

void FileSettingsStore::SetInt(std::string_view key, int value) {
  if (!IsSettingsKey(key)) {
    // A programming slip, not a player's problem: keep the value for this run.
    memoryOnly_.insert_or_assign(std::string(key), value);
    if (!std::exchange(reportedBadKey_, true)) {
      log_.Line("settings: key \"" + std::string(key) +
                "\" has characters a settings file cannot hold; kept in memory only");
    }
    return;
  }
  Refresh();
  if (pending_.empty()) {
    const auto it = stored_.find(key);
    if (it != stored_.end() && it->second == value) return;
  }
  pending_.insert_or_assign(std::string(key), value);
  Save(saveWait_);
}

int FileSettingsStore::Retry() {
  if (pending_.empty()) return -1;
  Save(std::chrono::milliseconds(0));
  return pending_.empty() ? -1 : static_cast<int>(kRetryEvery.count());
}

bool FileSettingsStore::Flush(std::chrono::milliseconds wait) {
  if (!pending_.empty()) Save(wait);
  return pending_.empty();
}

fs::path FileSettingsStore::Beside(std::string_view suffix) const {
  fs::path other = file_;
  other += suffix;
  return other;
}

std::optional<FileSettingsStore::Stamp> FileSettingsStore::StampOfFile() const {
  struct stat info {};
  if (::lstat(file_.c_str(), &info) != 0) return std::nullopt;
  return Stamp{info.st_dev, info.st_ino, info.st_size, info.st_ctim};
}

// Cheap when nothing changed: one lstat. Saves replace the file whole, so a read without the lock
// sees one save or the next, never half of one; repairs wait for a save.
void FileSettingsStore::Refresh() const {
  const std::optional<Stamp> now = StampOfFile();
  if (now == seen_) return;
  seen_ = now;
  if (!now) {
    stored_.clear();
    return;
  }
  FileContents contents = ReadWholeFile(file_, kMaxBytes);
  if (contents.status == FileContents::Status::Read) stored_ = ParseSettings(contents.text, bests_).values;
}

void FileSettingsStore::Load() {
  // Not even a lock file beside a link, FIFO, device or folder.
  if (auto refused = NotARegularFile(file_)) {
    CannotSave("settings: " + *refused + "; settings are kept in memory only");
    return;
  }
  // Repairs and clean-ups take turns with other instances, but the game never waits for them:
  // while another instance holds the lock the file is only read, and repaired by a later save.
  const FileLock lock(Beside(".lock"));
  if (!lock.held()) {
    seen_ = StampOfFile();
    FileContents contents = ReadWholeFile(file_, kMaxBytes);
    const bool tooLarge = contents.status == FileContents::Status::TooLarge;
    if (contents.status == FileContents::Status::Read || tooLarge) {
      // Of a file cut short at the limit only whole lines count.
      if (tooLarge) contents.text.resize(contents.text.rfind('\n') + 1);
      ParsedSettings parsed = ParseSettings(contents.text, bests_);
      stored_ = std::move(parsed.values);
      if (parsed.damaged || tooLarge) {
        pending_ = stored_;
        StillPending(lock.error());
      }
    }
    return;
  }
  std::string trouble;
  switch (ReadFile(stored_, trouble)) {
    case Read::Usable:
      seen_ = StampOfFile();
      break;
    case Read::Repaired:
      // Written back at once: if the game quit before its next change, the next start would
      // otherwise find no file and lose these values.
      pending_ = stored_;
      SaveHoldingTheLock();
      break;
    case Read::Refused:
      CannotSave("settings: " + trouble + "; settings are kept in memory only");
      break;
  }
  RemoveStaleTemporaries(file_);
}

void FileSettingsStore::Save(std::chrono::milliseconds wait) {
  if (auto refused = NotARegularFile(file_)) {
    CannotSave("settings: cannot save (" + *refused + "); settings are kept in memory");
    return;
  }
  // The lock file needs the folder; the write below says it if the folder cannot be made.
  std::error_code ignored;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ignored);
  const FileLock lock(Beside(".lock"), wait);
  if (lock.busy()) {
    StillPending(lock.error());
    return;
  }
  if (!lock.held()) {
    // Never written without the lock: an instance that holds it could be writing at this moment.
    CannotSave("settings: cannot save (" + lock.error() + "); settings are kept in memory");
    return;
  }
  SaveHoldingTheLock();
}

void FileSettingsStore::StillPending(const std::string& why) {
  const auto now = clock_();
  if (!pendingSince_) pendingSince_ = now;
  if (now - *pendingSince_ < kTellPendingAfter) return;
  CannotSave("settings: cannot save for " +
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now - *pendingSince_).count()) +
             " s (" + why + "); settings are kept in memory and saved once the lock is free");
}

void FileSettingsStore::SaveHoldingTheLock() {
  SettingsValues onDisk;
  std::string trouble;
  if (ReadFile(onDisk, trouble) == Read::Refused) {
    stored_ = std::move(onDisk);
    seen_ = StampOfFile();
    CannotSave("settings: cannot save (" + trouble + "); settings are kept in memory");
    return;
  }
  if (!fs::exists(file_)) {
    // Kept aside just now (or gone): what could be read of it is this store's to write back.
    for (const auto& [key, value] : onDisk) pending_.emplace(key, value);
  }
  SettingsValues saved = onDisk;
  for (const auto& [key, value] : pending_) bests_.Write(saved, key, value);
  if (auto error = ReplaceFileContents(file_, FormatSettings(saved))) {
    // What the others saved still counts; this store's changes stay pending on top of it.
    stored_ = std::move(onDisk);
    seen_ = StampOfFile();
    CannotSave("settings: cannot save (" + *error + "); settings are kept in memory");
    return;
  }
  stored_ = std::move(saved);
  seen_ = StampOfFile();
  pending_.clear();
  pendingSince_.reset();
  toldCannotSave_ = false;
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
      values = ParseSettings(contents.text, bests_).values;
      return KeepAside("is larger than 1 MB", values.size(), trouble);
    }
    case FileContents::Status::Read:
      break;
  }
  ParsedSettings parsed = ParseSettings(contents.text, bests_);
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

void FileSettingsStore::CannotSave(const std::string& line) {
  if (std::exchange(toldCannotSave_, true)) return;
  log_.Line(line);
  if (cannotSave_) cannotSave_();
}

}  // namespace vintrel
