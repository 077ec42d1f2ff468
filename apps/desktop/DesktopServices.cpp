/*
 * Builds the game's services on one of two footings: files in the user's data folder, or stores
 * that live in memory. A missing folder falls through to the memory stores, so settings_ and kept_
 * are set on both paths, while file_ is non-null only when settings go to disk. KeepSettings and
 * FlushSettings test file_ to tell the two apart.
 */
#include "DesktopServices.h"

#include <filesystem>

#include "game/GridModes.h"
#include "platform/sdl/SdlServices.h"
#include "platform/services/FileKeptGameStore.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/SettingsNotice.h"

namespace vintrel {

DesktopServices::DesktopServices(Storage storage, DesktopOs::System system)
    : desktopOs_(notice_, stderr_, std::move(system)), android_(os_, log_) {
  if (storage == Storage::UserFolder) {
    std::string error;
    const std::filesystem::path folder = UserDataFolder(error);
    if (!folder.empty()) {
      auto file = std::make_unique<FileSettingsStore>(
          folder / "settings.txt", stderr_, [this] { notice_.Show(kScoresNotSavedNotice); }, GridBestKeys());
      // Taken before the move: settings_ owns the store, and file_ only gives access to Retry and
      // Flush.
      file_ = file.get();
      settings_ = std::move(file);
      kept_ = std::make_unique<FileKeptGameStore>(folder, stderr_);
      analyticsFile_ = std::make_unique<JsonLinesAnalytics>(folder / "analytics.jsonl", stderr_);
      analytics_.ForwardTo(analyticsFile_.get());
      return;
    }
    stderr_.Line("no folder for the game's data (" + error + "): settings last until the window closes");
    notice_.Show(kScoresNotSavedNotice);
  }
  settings_ = std::make_unique<MemorySettingsStore>();
  kept_ = std::make_unique<MemoryKeptGameStore>();
}

// Members die in reverse order of declaration, so notice_ would go before settings_, whose
// callback uses it; hence the explicit resets.
DesktopServices::~DesktopServices() {
  kept_.reset();
  // The store's last try at its pending save may still show the notice and tell the log.
  settings_.reset();
}

int DesktopServices::KeepSettings() {
  return file_ != nullptr ? file_->Retry() : -1;
}

bool DesktopServices::FlushSettings() {
  return file_ == nullptr || file_->Flush();
}

}  // namespace vintrel
