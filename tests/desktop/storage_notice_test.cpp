// The player is told, once a run, when the desktop cannot keep the best scores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "../unit/SettingsFixture.h"
#include "../unit/services_test_folder.h"
#include "DesktopFixture.h"
#include "DesktopServices.h"
#include "platform/services/FileLock.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/SettingsNotice.h"
#include "scenes/Scenes.h"

namespace vintrel::testing {
namespace {

namespace fs = std::filesystem;

// SDL puts the data folder under XDG_DATA_HOME: pointed elsewhere for one test.
class DataHome {
 public:
  explicit DataHome(const fs::path& home) {
    // The old value is copied into a string at once, because the setenv below may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  }
  // Puts the variable back as it was. One that was unset is removed again, not left empty, so
  // later tests in the process see the same environment.
  ~DataHome() {
    if (old_) {
      ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  // A copy would restore the variable a second time, perhaps in the middle of another test.
  DataHome(const DataHome&) = delete;
  DataHome& operator=(const DataHome&) = delete;

 private:
  std::optional<std::string> old_;
};

// One row of the table. `spoil` runs before the services are built, so it covers faults that are
// on disk from the start; the full disk is made in the test body, around the save.
struct UnsavableCase {
  const char* name;
  // Makes the data folder under `home` a place where nothing can be kept.
  std::function<void(const fs::path& home)> spoil;
  bool atStart;  // known before any save
};

void PrintTo(const UnsavableCase& c, std::ostream* out) {
  *out << c.name;
}

class ScoresNotSaved : public SdlTest, public ::testing::WithParamInterface<UnsavableCase> {};

TEST_P(ScoresNotSaved, IsShownOnceARun) {
  TestFolder folder;
  const fs::path home = folder / "data";
  GetParam().spoil(home);
  const DataHome dataHome(home);
  ResetLaunchState();
  DesktopServices services(DesktopServices::Storage::UserFolder);
  Notice& notice = services.notice();
  EXPECT_EQ(notice.showing(), GetParam().atStart);
  Engine engine(services.services());
  RegisterScenes(engine);
  engine.LoadSceneNow("Menu");
  {
    // Room for nothing: a full disk.
    FileSizeLimit full(0);
    ASSERT_TRUE(full.active());
    FindButton(*engine.scene(), "OnModeSwitch")->Press();  // the theme is saved
  }
  EXPECT_TRUE(notice.showing());
  EXPECT_EQ(notice.text(), kScoresNotSavedNotice);
  for (FrameNo i = 0; i < Notice::kFrames; ++i) notice.LogicFrame();
  ASSERT_FALSE(notice.showing());
  {
    FileSizeLimit full(0);
    FindButton(*engine.scene(), "OnModeSwitch")->Press();
  }
  EXPECT_FALSE(notice.showing()) << "told twice";
  ResetLaunchState();
}

INSTANTIATE_TEST_SUITE_P(Table, ScoresNotSaved,
                         ::testing::Values(UnsavableCase{"DiskFull", [](const fs::path&) {}, false},
                                           UnsavableCase{"NoDataFolder",
                                                         [](const fs::path& home) {
                                                           // A regular file where the folders would go.
                                                           WriteText(home, "not a folder");
                                                         },
                                                         true},
                                           UnsavableCase{"SettingsFileIsAFolder",
                                                         [](const fs::path& home) {
                                                           // A folder that has the settings file's own name
                                                           // cannot be opened and written as a file, though the
                                                           // folders above it are fine.
                                                           fs::create_directories(home / "Vintrel" /
                                                                                  "Vintrel" / "settings.txt");
                                                         },
                                                         true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The menu of a game whose settings live in a user folder of its own.
struct MenuInUserFolder : SdlTest {
  TestFolder folder;
  const DataHome dataHome{folder / "data"};
  DesktopServices services{DesktopServices::Storage::UserFolder};
  Engine engine{services.services()};
  void SetUp() override {
    SdlTest::SetUp();
    ResetLaunchState();
    RegisterScenes(engine);
    engine.LoadSceneNow("Menu");
  }
};

TEST_F(MenuInUserFolder, ScoresThatAreSavedShowNoNotice) {
  FindButton(*engine.scene(), "OnModeSwitch")->Press();
  EXPECT_FALSE(services.notice().showing());
  EXPECT_EQ(services.settings().GetInt("a"), 1);
  ResetLaunchState();
}

// Another window in the middle of a save: this one neither waits nor writes without the lock, and
// its loop's chore saves the change once the lock is free.
TEST_F(MenuInUserFolder, AHeldLockKeepsAChangePendingUntilTheLoopsChoreSavesIt) {
  const fs::path file = folder / "data" / "Vintrel" / "Vintrel" / "settings.txt";
  std::optional<FileLock> holder(std::in_place, Beside(file, ".lock"));
  ASSERT_TRUE(holder->held());
  EXPECT_EQ(services.KeepSettings(), -1);
  FindButton(*engine.scene(), "OnModeSwitch")->Press();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(services.settings().GetInt("a"), 1);
  EXPECT_EQ(services.KeepSettings(), FileSettingsStore::kRetryEvery.count());
  holder.reset();
  EXPECT_EQ(services.KeepSettings(), -1);
  EXPECT_EQ(ReadText(file), "vintrel-settings 1\na 1\n");
  EXPECT_FALSE(services.notice().showing());
  ResetLaunchState();
}

}  // namespace
}  // namespace vintrel::testing
