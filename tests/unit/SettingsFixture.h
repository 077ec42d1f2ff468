#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/Log.h"
#include "services_test_folder.h"

namespace vintrel {

// A store's entries, as Entries() gives them.
using Values = std::map<std::string, int, std::less<>>;

// A settings file not written yet, in a fresh folder, and a log for its store:
//   auto [folder, file, log] = SettingsFile();
struct SettingsFile {
  TestFolder folder;
  std::filesystem::path file = folder / "settings.txt";
  RecordingLog log;
};

// `file` with `suffix` on its name: the files the settings store keeps beside it.
inline std::filesystem::path Beside(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path other = file;
  other += suffix;
  return other;
}

}  // namespace vintrel
