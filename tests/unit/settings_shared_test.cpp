// The settings file shared by several game instances, and the damaged files kept beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SettingsFixture.h"
#include "platform/services/FileIo.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/SettingsText.h"

namespace vintrel {
namespace {

namespace fs = std::filesystem;

TEST(SharedSettingsFile, EachInstanceKeepsTheOthersChanges) {
  auto [folder, file, log] = SettingsFile();
  FileSettingsStore a(file, log);
  FileSettingsStore b(file, log);
  // Window A plays a game; window B, opened before that, switches the theme.
  a.SetInt("HighScore3", 12);
  b.SetInt("a", 1);
  a.SetInt("HighScore4", 30);
  b.SetInt("HighScore3", 15);  // a better score in B wins over A's, as the later save
  EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 15}, {"HighScore4", 30}, {"a", 1}}));
  // A save brings in what the others saved.
  EXPECT_EQ(b.Entries(), (Values{{"HighScore3", 15}, {"HighScore4", 30}, {"a", 1}}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(SharedSettingsFile, AKilledWritersTemporaryIsCleanedUpAndAPlantedOneIsNeverUsed) {
  auto [folder, file, log] = SettingsFile();
  const fs::path victim = folder / "victim";
  WriteText(victim, "the player's own file");
  // The old fixed name of the temporary, linked to another file of the player's.
  fs::create_symlink(victim, Beside(file, ".tmp"));
  WriteText(Beside(file, ".tmp.999-deadbeef"), "half a settings fi");
  FileSettingsStore store(file, log);
  EXPECT_FALSE(fs::exists(Beside(file, ".tmp.999-deadbeef")));
  store.SetInt("HighScore3", 3);
  EXPECT_EQ(ReadText(victim), "the player's own file");
  EXPECT_TRUE(fs::is_symlink(Beside(file, ".tmp")));
  EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 3}}));
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_FALSE(IsTemporaryOf(file, entry.path())) << entry.path();
}

TEST(DamagedSettingsFiles, TheThreeNewestAreKept) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  for (int i = 1; i <= 4; ++i) {
    WriteText(file, "damaged #" + std::to_string(i) + "\nHighScore3 " + std::to_string(i) + "\n");
    RecordingLog log;
    FileSettingsStore store(file, log);
    EXPECT_EQ(store.GetInt("HighScore3"), i);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  EXPECT_EQ(ReadText(Beside(file, ".bad")), "damaged #4\nHighScore3 4\n");
  EXPECT_EQ(ReadText(Beside(file, ".bad.1")), "damaged #3\nHighScore3 3\n");
  EXPECT_EQ(ReadText(Beside(file, ".bad.2")), "damaged #2\nHighScore3 2\n");
  EXPECT_FALSE(fs::exists(Beside(file, ".bad.3")));
  EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 4}}));
}

TEST(DamagedSettingsFiles, OneThatCannotBeKeptAsideIsNeverWrittenOver) {
  auto [folder, file, log] = SettingsFile();
  const std::string damaged = "vintrel-settings 1\nHighScore3 40\njunk\nHighScore4 7";
  WriteText(file, damaged);
  fs::create_directory(Beside(file, ".bad.1"));
  int told = 0;
  FileSettingsStore store(file, log, [&told] { ++told; });
  EXPECT_EQ(store.Entries(), (Values{{"HighScore3", 40}, {"HighScore4", 7}}));
  store.SetInt("HighScore3", 41);
  store.SetInt("HighScore5", 2);
  EXPECT_EQ(ReadText(file), damaged);
  EXPECT_EQ(store.Entries(), (Values{{"HighScore3", 41}, {"HighScore4", 7}, {"HighScore5", 2}}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("could not keep it aside"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("settings.txt.bad.1 is a folder"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(fs::exists(Beside(file, ".bad")));
}

TEST(DamagedSettingsFiles, AFileOverOneMegabyteIsKeptAsideWithTheEntriesOfItsStart) {
  auto [folder, file, log] = SettingsFile();
  std::string big = "vintrel-settings 1\nHighScore3 40\n";
  while (big.size() < 2 * FileSettingsStore::kMaxBytes) big += "Filler 1234567890\n";
  big += "HighScore4 9\n";  // past the limit: not read
  WriteText(file, big);
  FileSettingsStore store(file, log);
  EXPECT_EQ(store.Entries(), (Values{{"Filler", 1234567890}, {"HighScore3", 40}}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("larger than 1 MB"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(fs::file_size(Beside(file, ".bad")), big.size());
  EXPECT_EQ(ReadText(file), FormatSettings({{"Filler", 1234567890}, {"HighScore3", 40}}));
}

}  // namespace
}  // namespace vintrel
