/*
 * Opens the lock file and tries for an exclusive flock until it gets it, meets an error or runs
 * out of time. Construction can finish without the lock, so callers must check held() before they
 * touch what it guards.
 */
#include "platform/services/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/services/FileIo.h"

namespace vintrel {

FileLock::FileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait) {
  constexpr int kFlags = O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  fd_ = ::open(lockFile.c_str(), O_RDWR | kFlags, 0600);
  // Another user's lock file may be readable only; flock works on that too.
  if (fd_ < 0 && errno == EACCES) fd_ = ::open(lockFile.c_str(), O_RDONLY | kFlags, 0600);
  if (fd_ < 0) {
    const int failure = errno;
    if (auto refused = NotARegularFile(lockFile)) {
      error_ = *refused;
    } else {
      error_ = "opening " + lockFile.string() + ": " + std::generic_category().message(failure);
    }
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    error_ = lockFile.string() + " is not a regular file";
    // The descriptor stays open on this path, and the destructor closes it.
    return;
  }
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // A blocking flock has no time limit, so this tries without blocking and sleeps a millisecond
    // between tries.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      error_ = "locking " + lockFile.string() + ": " + std::generic_category().message(errno);
      return;
    }
    // Checked only after a failed try, so a wait of 0 still makes one.
    if (std::chrono::steady_clock::now() >= until) {
      busy_ = true;
      error_ = "locking " + lockFile.string() + ": still held by another process";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

FileLock::~FileLock() {
  // Closing lets go of the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vintrel
