#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vintrel {

// What a failed file operation did wrong, for a log line, e.g. "writing /x/settings.txt.tmp: No space left".
using FileError = std::optional<std::string>;

struct FileContents {
  enum class Status { Read, Missing, NotAFile, Failed };
  Status status = Status::Missing;
  std::string text;   // Read only
  std::string error;  // NotAFile and Failed
};

FileContents ReadWholeFile(const std::filesystem::path& file);

// Replaces `file` so that a crash at any moment leaves either the old or the new contents: writes
// `<file>.tmp` in the same folder, flushes it to the disk, renames it over the file and flushes the
// folder. Creates missing parent folders.
FileError ReplaceFileContents(const std::filesystem::path& file, std::string_view contents);

// Appends `contents` in one write, creating the file and its parent folders when missing. A failed
// write is cut back off, so the file never keeps half of it.
FileError AppendToFile(const std::filesystem::path& file, std::string_view contents);

}  // namespace vintrel
