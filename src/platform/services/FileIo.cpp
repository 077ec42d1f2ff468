#include "platform/services/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vintrel {
namespace {

namespace fs = std::filesystem;

std::string Failure(std::string_view doing, const fs::path& path, int error) {
  std::string text(doing);
  text += ' ';
  text += path.string();
  text += ": ";
  text += std::generic_category().message(error);
  return text;
}

FileError CreateParentFolders(const fs::path& file) {
  const fs::path folder = file.parent_path();
  if (folder.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Failure("creating folder", folder, error.value());
  return std::nullopt;
}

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

}  // namespace

FileContents ReadWholeFile(const fs::path& file) {
  FileContents result;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A file under a regular file cannot exist either; writing there will say what is wrong.
    const int error = errno;
    const bool missing = error == ENOENT || error == ENOTDIR;
    result.status = missing ? FileContents::Status::Missing : FileContents::Status::Failed;
    if (!missing) result.error = Failure("opening", file, error);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = FileContents::Status::NotAFile;
    result.error = file.string() + " is not a regular file";
    ::close(fd);
    return result;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.status = FileContents::Status::Failed;
      result.error = Failure("reading", file, errno);
      result.text.clear();
      break;
    }
    if (got == 0) {
      result.status = FileContents::Status::Read;
      break;
    }
    result.text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return result;
}

FileError ReplaceFileContents(const fs::path& file, std::string_view contents) {
  if (auto error = CreateParentFolders(file)) return error;
  fs::path temp = file;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("creating", temp, errno);
  FileError error;
  if (!WriteAll(fd, contents)) {
    error = Failure("writing", temp, errno);
  } else if (::fsync(fd) != 0) {
    error = Failure("flushing", temp, errno);
  }
  // close can report a delayed write error (network file systems).
  if (::close(fd) != 0 && !error) error = Failure("closing", temp, errno);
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
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("opening", file, errno);
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0;
  FileError error;
  if (!WriteAll(fd, contents)) {
    error = Failure("writing", file, errno);
    if (sized) static_cast<void>(::ftruncate(fd, info.st_size));
  }
  if (::close(fd) != 0 && !error) error = Failure("closing", file, errno);
  return error;
}

}  // namespace vintrel
