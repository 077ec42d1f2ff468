// The settings file's lock held by another instance: the game never waits for it, never writes
// without it, keeps the change pending until it can, and says so when that takes long.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "SettingsFixture.h"
#include "game/GridModes.h"
#include "platform/services/FileIo.h"
#include "platform/services/FileLock.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/SettingsText.h"
#include "services_test_folder.h"

namespace vintrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Values = std::map<std::string, int, std::less<>>;

// Another instance in the middle of a save: it holds the lock until let go.
class Holder {
 public:
  // Holder may fail to take the lock, for instance if the store still held it, so held() must be
  // asked before relying on it.
  explicit Holder(const fs::path& file) : lock_(std::in_place, Beside(file, ".lock")) {}
  bool held() const { return lock_ && lock_->held(); }
  // Destroying the FileLock is what frees the lock, so a test can end the hold while the Holder
  // itself is still in scope. held() is false from then on.
  void LetGo() { lock_.reset(); }

 private:
  std::optional<FileLock> lock_;
};

// A clock the test turns.
struct HandClock {
  std::chrono::steady_clock::time_point now{};
  // The returned function keeps a pointer to this HandClock and reads now at each call, so later
  // changes to now reach the store. The HandClock must outlive the store that uses it, and must
  // not be moved.
  FileSettingsStore::Clock clock() {
    return [this] { return now; };
  }
};

TEST(HeldSettingsLock, TheSaveWaitsPendingAndBothInstancesSavesSurvive) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  RecordingLog log;
  FileSettingsStore store(file, log, {}, GridBestKeys());
  store.SetInt("HighScore3", 1);
  Holder holder(file);
  ASSERT_TRUE(holder.held());
  store.SetInt("HighScore3", 9);
  store.SetInt("sound", 0);
  // Not written without the lock; read back from memory all the same.
  EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 1}}));
  EXPECT_TRUE(store.pending());
  EXPECT_EQ(store.Entries(), (Values{{"HighScore3", 9}, {"sound", 0}}));
  // With the lock still taken, Retry gives the milliseconds until the next try; -1 means nothing
  // is left to save.
  EXPECT_EQ(store.Retry(), FileSettingsStore::kRetryEvery.count());
  // The holder's own save, slow to land, and a better best of its own in another grid.
  ASSERT_FALSE(ReplaceFileContents(file, FormatSettings({{"HighScore3", 1}, {"HighScore4", 30}, {"a", 1}})));
  EXPECT_EQ(store.Retry(), FileSettingsStore::kRetryEvery.count());
  holder.LetGo();
  EXPECT_EQ(store.Retry(), -1);
  // The late save merges with what the holder wrote: the pending 9 replaces the file's 1 for
  // HighScore3, sound is added, and HighScore4 and a stay, though this store never set them.
  EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 9}, {"HighScore4", 30}, {"a", 1}, {"sound", 0}}));
  EXPECT_FALSE(store.pending());
  EXPECT_TRUE(log.lines().empty());
}

TEST(HeldSettingsLock, ThePendingSaveGoesWithTheNextChangeOrWhenTheStoreGoes) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  RecordingLog log;
  {
    FileSettingsStore store(file, log);
    Holder holder(file);
    store.SetInt("HighScore3", 4);
    holder.LetGo();
    // No Retry comes in between: this change takes the waiting HighScore3 along in the same save.
    store.SetInt("a", 1);
    EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 4}, {"a", 1}}));
    Holder again(file);
    store.SetInt("HighScore3", 5);
    // Let go while the store waits for it at the end.
    std::thread late([&again] {
      std::this_thread::sleep_for(100ms);
      again.LetGo();
    });
    // Unlike SetInt, Flush waits for a held lock, here about 100 ms.
    store.Flush();
    // The thread refers to again, and destroying an unjoined std::thread ends the program, so the
    // join must come before the block closes.
    late.join();
    EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 5}, {"a", 1}}));
    Holder third(file);
    store.SetInt("a", 0);
    // Nothing is called on the store after this, so only its destructor can write a as 0.
    third.LetGo();
  }
  EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 5}, {"a", 0}}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(HeldSettingsLock, ChangesStillUnsavedWhenTheGameClosesAreSaid) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  RecordingLog log;
  // Declared outside the block, so the lock is still held while the store is destroyed.
  Holder holder(file);
  {
    FileSettingsStore store(file, log);
    store.SetInt("HighScore3", 4);
    store.SetInt("a", 1);
  }
  EXPECT_FALSE(fs::exists(file));
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back(), "settings: the game closes with changes it could not save (HighScore3, a)");
}

TEST(HeldSettingsLock, ALockHeldForLongIsToldOnTheLogAndToThePlayerEachTime) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  RecordingLog log;
  int told = 0;
  HandClock hand;
  FileSettingsStore store(file, log, [&told] { ++told; });
  store.UseClock(hand.clock());
  // The second round shows that a successful save resets both the waiting time and the telling.
  for (int time = 1; time <= 2; ++time) {
    Holder holder(file);
    store.SetInt("HighScore3", time);
    // The wait counts from the change that could not be saved. One millisecond short of the limit
    // nothing is told; the next millisecond reaches it.
    hand.now += FileSettingsStore::kTellPendingAfter - 1ms;
    store.Retry();
    EXPECT_EQ(told, time - 1) << "told before the lock was held for long";
    hand.now += 1ms;
    store.Retry();
    // A further Retry in the same hold must not tell again, so told and the log grow by one per
    // round.
    store.Retry();
    EXPECT_EQ(told, time);
    ASSERT_EQ(log.lines().size(), static_cast<std::size_t>(time));
    EXPECT_NE(log.lines().back().find("settings.txt.lock"), std::string::npos) << log.lines().back();
    EXPECT_NE(log.lines().back().find("cannot save for 2 s"), std::string::npos) << log.lines().back();
    holder.LetGo();
    EXPECT_EQ(store.Retry(), -1);
    EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", time}}));
  }
}

TEST(HeldSettingsLock, AStartReadsTheFileAndARepairWaitsForTheLock) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  const std::string damaged = "vintrel-settings 1\nHighScore3 40\njunk\nHighScore4 7\n";
  WriteText(file, damaged);
  // Taken before the store opens, so its constructor can read the file but not repair it.
  Holder holder(file);
  RecordingLog log;
  FileSettingsStore store(file, log);
  EXPECT_EQ(store.Entries(), (Values{{"HighScore3", 40}, {"HighScore4", 7}}));
  EXPECT_EQ(ReadText(file), damaged);
  EXPECT_FALSE(fs::exists(Beside(file, ".bad")));
  holder.LetGo();
  // No value was set here: the repair alone was pending, and this Retry keeps the damaged text
  // aside and rewrites the file without the junk line.
  EXPECT_EQ(store.Retry(), -1);
  EXPECT_EQ(ReadText(Beside(file, ".bad")), damaged);
  EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 40}, {"HighScore4", 7}}));
}

}  // namespace
}  // namespace vintrel
