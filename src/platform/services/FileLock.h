#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace vintrel {

// An advisory lock (flock) on a lock file, held for the object's life, so that several game
// instances on one data folder take turns. The lock file is created when missing, never through a
// link. Another holder is waited for `wait` at most (none: one try): then the lock is not held,
// `busy` says that someone else has it and `error` says why.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& lockFile,
                    std::chrono::milliseconds wait = std::chrono::milliseconds(0));
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  bool busy() const { return busy_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  bool busy_ = false;
  std::string error_;
};

}  // namespace vintrel
