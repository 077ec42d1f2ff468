#pragma once
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vintrel {

// What a failed file operation did wrong, for a log line, e.g. "writing /x/settings.txt.tmp: No space left".
using FileError = std::optional<std::string>;

struct FileContents {
  enum class Status { Read, Missing, NotAFile, TooLarge, Failed };
  Status status = Status::Missing;
  std::string text;   // Read; TooLarge: its first maxBytes
  std::string error;  // NotAFile, TooLarge and Failed
};

// Never follows a final symbolic link and never waits: a link, FIFO, device or folder is NotAFile at
// once. A file of more than `maxBytes` is TooLarge and only its start is read.
FileContents ReadWholeFile(const std::filesystem::path& file,
                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Why nothing may be written at `path`: it is there and not a regular file (a link is not followed
// to see what it names). Nothing when it is a regular file or missing.
FileError NotARegularFile(const std::filesystem::path& path);

// Replaces `file` so that a crash at any moment leaves either the old or the new contents: writes a
// fresh temporary of its own (`<file>.tmp.<unique>`, never an existing file or link) in the same
// folder, flushes it to the disk, renames it over the file and flushes the folder. Creates missing
// parent folders unless told not to; refuses a `file` that is not a regular file.
enum class MissingFolders { Create, Fail };
FileError ReplaceFileContents(const std::filesystem::path& file, std::string_view contents,
                              MissingFolders folders = MissingFolders::Create);

// Appends `contents` in one write, creating the file and its parent folders when missing; refuses a
// link or anything but a regular file. A failed write is cut back off, so the file never keeps half of it.
FileError AppendToFile(const std::filesystem::path& file, std::string_view contents);

// The names ReplaceFileContents gives its temporaries of `file`.
bool IsTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& candidate);
// Removes the regular files among them. Only for a caller holding the file's lock, as every writer
// does: a temporary found then is a killed writer's.
void RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace vintrel
