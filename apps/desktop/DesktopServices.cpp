/*
 * Hands game events to a record in memory and, where a data folder was found, to a file as well.
 * The constructor picks the settings store: it either returns early with file-backed settings and
 * analytics, or falls through to settings in memory with `file` left null.
 */
#include "DesktopServices.h"

#include <filesystem>

#include "platform/sdl/SdlServices.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/SettingsNotice.h"

namespace vintrel {

void DesktopServices::KeptAnalytics::GameStart(std::string_view level) {
  kept_.GameStart(level);
  if (file) file->GameStart(level);
}

void DesktopServices::KeptAnalytics::GameFinish(std::string_view level, bool completed, float score) {
  kept_.GameFinish(level, completed, score);
  if (file) file->GameFinish(level, completed, score);
}

DesktopServices::DesktopServices(Storage storage, std::function<std::uint64_t()> clock,
                                 DesktopOs::System system)
    : notices_(std::move(clock)), os_(notices_, stderr_, std::move(system)), android_(os_, log_) {
  if (storage == Storage::UserFolder) {
    std::string error;
    const std::filesystem::path folder = UserDataFolder(error);
    if (!folder.empty()) {
      // The callback holds `this`, so the object must stay where it was built; the deleted copy
      // constructor also rules out moving it.
      settings_ = std::make_unique<FileSettingsStore>(folder / "settings.txt", stderr_,
                                                      [this] { notices_.Show(kScoresNotSavedNotice); });
      analytics_.file = std::make_unique<JsonLinesAnalytics>(folder / "analytics.jsonl", stderr_);
      // Without this return the store in memory below would replace the one on disk.
      return;
    }
    stderr_.Line("no folder for the game's data (" + error + "): settings last until the window closes");
    notices_.Show(kScoresNotSavedNotice);
  }
  settings_ = std::make_unique<MemorySettingsStore>();
}

}  // namespace vintrel
