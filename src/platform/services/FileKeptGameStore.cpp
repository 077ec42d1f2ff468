/*
 * Keeps each key's record in a text file of its own, with a map of unsaved changes in front. Write
 * and Clear put the change into the map and then try to move everything in it to the files. What
 * cannot be saved stays in the map, and Read looks there first, so the game sees its latest change
 * even when the disk does not have it yet.
 */
#include "platform/services/FileKeptGameStore.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/services/FileIo.h"
#include "platform/services/FileLock.h"
#include "platform/services/Log.h"

namespace vintrel {

namespace fs = std::filesystem;

namespace {

fs::path Beside(const fs::path& file, std::string_view suffix) {
  fs::path other = file;
  other += suffix;
  return other;
}

}  // namespace

FileKeptGameStore::FileKeptGameStore(fs::path folder, Log& log) : folder_(std::move(folder)), log_(log) {
  std::error_code error;
  for (fs::directory_iterator it(folder_.empty() ? fs::path(".") : folder_, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with("Kept") || !name.ends_with(".lock")) continue;
    // Cuts the 5 characters of ".lock", so "Kept4.txt.lock" leads to "Kept4.txt".
    const fs::path file = it->path().parent_path() / name.substr(0, name.size() - 5);
    const FileLock lock(it->path());
    // While another instance holds the lock, a temporary may be one it is still writing, so that
    // key is left alone.
    if (lock.held()) RemoveStaleTemporaries(file);
  }
}

FileKeptGameStore::~FileKeptGameStore() {
  // The wait starts anew for each pending key, so several taken locks can delay closing by 500 ms
  // apiece.
  SavePending(std::chrono::milliseconds(500));
  if (!pending_.empty()) log_.Line("kept game: the game closes with a move it could not keep");
}

fs::path FileKeptGameStore::FileOf(std::string_view key) const {
  return folder_ / (std::string(key) + ".txt");
}

std::optional<std::string> FileKeptGameStore::Read(std::string_view key) const {
  // A pending clear is an entry without a value, so it reads as no record even while the old file
  // still exists.
  if (const auto mine = pending_.find(key); mine != pending_.end()) return mine->second;
  FileContents contents = ReadWholeFile(FileOf(key), kMaxBytes);
  switch (contents.status) {
    case FileContents::Status::Read:
    case FileContents::Status::TooLarge:  // its start, which does not read back
      return std::move(contents.text);
    case FileContents::Status::Missing:
    case FileContents::Status::NotAFile:  // a link or a folder is not ours to read or replace
    case FileContents::Status::Failed:
      break;
  }
  return std::nullopt;
}

void FileKeptGameStore::Write(std::string_view key, std::string_view record) {
  pending_.insert_or_assign(std::string(key), std::string(record));
  SavePending(saveWait_);
}

void FileKeptGameStore::Clear(std::string_view key) {
  // A pending record must be replaced by a clear even when no file exists yet, or a later save
  // would bring it back.
  if (!pending_.contains(key) && !fs::exists(FileOf(key))) return;
  pending_.insert_or_assign(std::string(key), std::nullopt);
  SavePending(saveWait_);
}

void FileKeptGameStore::SetAside(std::string_view key) {
  const fs::path file = FileOf(key);
  const FileLock lock(Beside(file, ".lock"), saveWait_);
  // Another instance is writing it: what it writes is read next time.
  if (!lock.held()) return;
  if (NotARegularFile(file)) return;
  if (::rename(file.c_str(), Beside(file, ".bad").c_str()) != 0 && errno != ENOENT) {
    Trouble("kept game: could not set " + file.string() + " aside (" +
            std::generic_category().message(errno) + ")");
  }
}

void FileKeptGameStore::SavePending(std::chrono::milliseconds wait) {
  // Success erases the entry and moves on; failure steps past it, so one stuck key does not hold
  // up the others.
  for (auto it = pending_.begin(); it != pending_.end();) {
    const fs::path file = FileOf(it->first);
    std::error_code ignored;
    // If this fails, opening the lock file in the missing folder fails too, and that error is
    // reported.
    fs::create_directories(folder_, ignored);
    const FileLock lock(Beside(file, ".lock"), wait);
    if (!lock.held()) {
      // A busy lock is just another instance's turn and is not logged.
      if (!lock.busy()) Trouble("kept game: cannot save (" + lock.error() + ")");
      ++it;
      continue;
    }
    FileError error;
    if (it->second) {
      error = ReplaceFileContents(file, *it->second);
    } else if (auto refused = NotARegularFile(file)) {
      error = refused;  // not ours to remove
    } else if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
      error = "removing " + file.string() + ": " + std::generic_category().message(errno);
    }
    if (error) {
      Trouble("kept game: cannot save (" + *error + ")");
      ++it;
      continue;
    }
    told_ = false;
    it = pending_.erase(it);
  }
}

void FileKeptGameStore::Trouble(const std::string& line) {
  if (std::exchange(told_, true)) return;
  log_.Line(line);
}

}  // namespace vintrel
