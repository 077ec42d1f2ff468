// The settings file shared by several game instances, and the damaged files kept beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SettingsFixture.h"
#include "game/GridModes.h"
#include "platform/services/FileIo.h"
#include "platform/services/FileLock.h"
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

TEST(SharedSettingsFile, AReadSeesWhatAnotherInstanceSaved) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  RecordingLog log;
  FileSettingsStore a(file, log, {}, GridBestKeys());
  FileSettingsStore b(file, log, {}, GridBestKeys());
  a.SetInt("HighScore3", 12);
  a.SetInt("sound", 0);
  EXPECT_EQ(b.GetInt("HighScore3"), 12);
  EXPECT_EQ(b.Entries(), (Values{{"HighScore3", 12}, {"sound", 0}}));
  // Removed by hand while the game runs: nothing is stored any more.
  fs::remove(file);
  EXPECT_EQ(b.GetInt("HighScore3"), 0);
}

// Which values the file keeps when two instances write one key: a best keeps the higher, any other
// key the later write.
TEST(SharedSettingsFile, ABestKeepsTheHigherOfTwoInstancesAndOtherKeysTheLater) {
  struct Case {
    const char* key;
    int first, second, kept;
  };
  for (const Case c : {Case{"HighScore3", 12, 10, 12}, Case{"HighScore5", 3, 9, 9}, Case{"ratedi", 1, 0, 0},
                       Case{"a", 0, 1, 1}}) {
    TestFolder folder;
    const fs::path file = folder / "settings.txt";
    RecordingLog log;
    FileSettingsStore a(file, log, {}, GridBestKeys());
    FileSettingsStore b(file, log, {}, GridBestKeys());
    EXPECT_EQ(b.GetInt(c.key), 0);
    a.SetInt(c.key, c.first);
    b.SetInt(c.key, c.second);
    EXPECT_EQ(ReadText(file), FormatSettings({{c.key, c.kept}})) << c.key;
    EXPECT_EQ(a.GetInt(c.key), c.kept) << c.key;
    EXPECT_EQ(b.GetInt(c.key), c.kept) << c.key;
  }
}

// Two windows playing on one settings file, each ending its games as the game manager does (read
// the best, store a higher score), while a third reads the file all along.
TEST(SharedSettingsFile, TwoInstancesRaisingOneBestNeverLowerItAndEndWithTheHighest) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  constexpr int kRounds = 300;
  std::atomic<int> finished{0};
  std::atomic<int> wentDown{0};
  std::vector<int> highest(2, 0);
  std::vector<std::thread> players;
  for (int p = 0; p < 2; ++p) {
    players.emplace_back([&, p] {
      RecordingLog log;
      FileSettingsStore store(file, log, {}, GridBestKeys());
      std::mt19937 random(static_cast<unsigned>(p + 1));
      int seen = 0;
      for (int round = 0; round < kRounds; ++round) {
        // Rising, with the two players' scores in each other's way.
        const int score = round * 2 + static_cast<int>(random() % 40);
        highest[static_cast<std::size_t>(p)] = std::max(highest[static_cast<std::size_t>(p)], score);
        const int best = store.GetInt("HighScore3");
        if (best < seen) ++wentDown;
        if (score > best) store.SetInt("HighScore3", score);
        seen = std::max(best, store.GetInt("HighScore3"));
      }
      // A save that found the lock taken is made at the latest when the store goes.
      ++finished;
    });
  }
  int lastRead = 0;
  int reads = 0;
  while (finished.load() < 2) {
    const int now = ParseSettings(ReadText(file)).values["HighScore3"];
    if (now < lastRead) ++wentDown;
    lastRead = std::max(lastRead, now);
    ++reads;
  }
  for (auto& t : players) t.join();
  EXPECT_EQ(wentDown.load(), 0);
  EXPECT_GT(reads, kRounds);
  EXPECT_EQ(ParseSettings(ReadText(file)).values["HighScore3"], std::max(highest[0], highest[1]));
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
  // Each opening moves the damaged text aside and leaves a readable file in its place. Older
  // copies shift from .bad to .bad.1 to .bad.2, so the fourth round pushes "damaged #1" out.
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
