#pragma once
#include <filesystem>
#include <string>

namespace vintrel {

// An advisory lock (flock) on a lock file, held for the object's life, so that several game
// instances on one data folder take turns. The lock file is created when missing, never through a
// link. A holder that never lets go is waited for a bounded time only: then the lock is not held
// and `error` says why.
class FileLock {
 public:
  static constexpr int kWaitMs = 2000;

  explicit FileLock(const std::filesystem::path& lockFile);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  std::string error_;
};

}  // namespace vintrel
