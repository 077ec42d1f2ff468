/*
 * Wraps POSIX file calls and turns their failures into text naming the step, the path and the
 * system's message. Reading and appending open the file first and check its type on the open
 * descriptor, so the answer is about the very file they go on to use. Replacing checks the path
 * instead, fills a temporary and renames it over the target. All temporaries carry one mark in
 * their names, by which leftovers are recognised later.
 */
#include "platform/services/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>

namespace vintrel {
namespace {

namespace fs = std::filesystem;

// The error number is passed in by the caller because building the text may itself change errno.
std::string Failure(std::string_view doing, const fs::path& path, int error) {
  std::string text(doing);
  text += ' ';
  text += path.string();
  text += ": ";
  text += std::generic_category().message(error);
  return text;
}

// Meant for modes already known not to be regular: a regular file would fall through to "a special
// file".
const char* KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

std::string Refusal(const fs::path& path, mode_t mode) {
  return path.string() + " is " + KindOf(mode) + ", not a regular file";
}

FileError CreateParentFolders(const fs::path& file) {
  const fs::path folder = file.parent_path();
  // A bare name such as "a.txt" has no parent part and lies in the current folder, so there is
  // nothing to create.
  if (folder.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Failure("creating folder", folder, error.value());
  return std::nullopt;
}

// write may take fewer bytes than offered, so the loop drops what was taken and offers the rest:
// if 4 of 10 bytes went out, the next call gets the last 6. After false, errno tells the cause and
// part of the data may already be in the file.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The rename is only durable once the folder's entry is on the disk. Some file systems cannot sync
// a folder at all; the new contents are in place either way, so this is best effort.
void SyncFolder(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kTemporaryMark = ".tmp.";

// A name nobody can guess ahead, so a planted file or link is never in the way for long; O_EXCL
// makes a clash harmless either way.
fs::path TemporaryName(const fs::path& file, std::random_device& random) {
  const auto now =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char unique[64];
  // The process id takes at most 20 characters, then come a dash and 16 hex digits, so 64 bytes
  // are enough.
  std::snprintf(unique, sizeof unique, "%ld-%08x%08x", static_cast<long>(::getpid()), random(),
                static_cast<unsigned>(now));
  fs::path temp = file;
  temp += kTemporaryMark;
  temp += unique;
  return temp;
}

// Returns the open descriptor and leaves the chosen name in `temp`, which the caller needs for the
// rename or the clean-up. Only a name clash is tried again, 16 tries in all; another error ends
// the search at once.
int CreateTemporary(const fs::path& file, fs::path& temp) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp = TemporaryName(file, random);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

FileContents ReadWholeFile(const fs::path& file, std::size_t maxBytes) {
  FileContents result;
  // O_NONBLOCK lets a FIFO without a writer open at once, to be turned down by the type check
  // below; O_NOFOLLOW makes a final link fail with ELOOP.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // A file under a regular file cannot exist either; writing there will say what is wrong.
    if (error == ENOENT || error == ENOTDIR) return result;
    struct stat info {};
    // ELOOP can also come from links that run in a circle among the parent folders, so lstat
    // decides whether the last name is itself a link.
    if (error == ELOOP && ::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
      result.status = FileContents::Status::NotAFile;
      result.error = Refusal(file, info.st_mode);
      return result;
    }
    result.status = FileContents::Status::Failed;
    result.error = Failure("opening", file, error);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = FileContents::Status::NotAFile;
    result.error = Refusal(file, info.st_mode);
    ::close(fd);
    return result;
  }
  result.status = FileContents::Status::Read;
  char buffer[4096];
  for (;;) {
    const std::size_t room = maxBytes - result.text.size();
    // Near the limit this asks for one byte too many, the only way to tell a file of exactly
    // maxBytes from a longer one. With maxBytes 10 and 10 bytes read, room is 0 and one byte is
    // asked for: none means the end, one means TooLarge. The text never grows past maxBytes, so
    // room cannot wrap around.
    const ssize_t got = ::read(fd, buffer, room < sizeof buffer ? room + 1 : sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.status = FileContents::Status::Failed;
      result.error = Failure("reading", file, errno);
      result.text.clear();
      break;
    }
    if (got == 0) break;
    const auto count = static_cast<std::size_t>(got);
    if (count > room) {
      result.text.append(buffer, room);
      result.status = FileContents::Status::TooLarge;
      result.error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      break;
    }
    result.text.append(buffer, count);
  }
  ::close(fd);
  return result;
}

FileError NotARegularFile(const fs::path& path) {
  struct stat info {};
  // Any lstat failure gives no refusal, not just a missing file, so an empty result does not prove
  // that the path can be written.
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
  return Refusal(path, info.st_mode);
}

FileError ReplaceFileContents(const fs::path& file, std::string_view contents, MissingFolders folders) {
  // The rename would not follow a link either, but it would replace the player's link, FIFO or
  // device with a file of ours.
  if (auto refused = NotARegularFile(file)) return refused;
  if (folders == MissingFolders::Create) {
    if (auto error = CreateParentFolders(file)) return error;
  }
  fs::path temp;
  const int fd = CreateTemporary(file, temp);
  if (fd < 0) return Failure("creating", temp, errno);
  // The data must be on the disk before the rename, or a crash could leave the file's name on
  // incomplete contents. The first error is the one kept, and any error skips the rename.
  FileError error;
  if (!WriteAll(fd, contents)) {
    error = Failure("writing", temp, errno);
  } else if (::fsync(fd) != 0) {
    error = Failure("flushing", temp, errno);
  }
  // close can report a delayed write error (network file systems).
  if (::close(fd) != 0 && !error) error = Failure("closing", temp, errno);
  // rename swaps the name in one step, but only within one file system; the temporary's name is
  // the target's with a suffix, so both are in the same folder.
  if (!error && ::rename(temp.c_str(), file.c_str()) != 0) error = Failure("renaming over", file, errno);
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }
  SyncFolder(file);
  return std::nullopt;
}

FileError AppendToFile(const fs::path& file, std::string_view contents) {
  if (auto error = CreateParentFolders(file)) return error;
  // Non-blocking: a FIFO with no reader fails at once instead of waiting for one.
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Saved first, since the lstat inside NotARegularFile may overwrite errno.
    const int error = errno;
    if (auto refused = NotARegularFile(file)) return refused;
    return Failure("opening", file, error);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Refusal(file, info.st_mode);
  }
  FileError error;
  if (!WriteAll(fd, contents)) {
    error = Failure("writing", file, errno);
    // info was filled before the write, so its size is the old end of the file: with 30 of 50 new
    // bytes added to 100, the cut is at 100.
    static_cast<void>(::ftruncate(fd, info.st_size));
  }
  if (::close(fd) != 0 && !error) error = Failure("closing", file, errno);
  return error;
}

// For "settings.txt" the prefix is "settings.txt.tmp.", and something must follow it. Only the
// last path parts are compared, so the caller has to look in the right folder.
bool IsTemporaryOf(const fs::path& file, const fs::path& candidate) {
  const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
  const std::string name = candidate.filename().string();
  return name.size() > prefix.size() && name.starts_with(prefix);
}

void RemoveStaleTemporaries(const fs::path& file) {
  std::error_code error;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // The overloads taking an error code do not throw on a file system error; a missing folder just
  // ends the loop before it starts.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!IsTemporaryOf(file, it->path())) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(it->path().c_str());
  }
}

}  // namespace vintrel
