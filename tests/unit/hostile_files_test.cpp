// What a neighbour on a shared machine may plant where the game writes: a link to another file of
// the player's, a FIFO, a folder, a device, a huge file. Each writer refuses it with a clear line,
// leaves it as it is, never hangs, and the game goes on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "SettingsFixture.h"
#include "platform/services/FileIo.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/SettingsText.h"

namespace vintrel {
namespace {

namespace fs = std::filesystem;

// What the planted link leads to. A writer that followed the link would change this text.
constexpr std::string_view kVictim = "the player's own file\n";

// If a writer waits on a FIFO, opens its other end after a while and closes it again, so the writer
// carries on and the test fails instead of hanging.
class FifoWatchdog {
 public:
  // The watch begins at once, so the object must be made before the call that might wait.
  explicit FifoWatchdog(fs::path fifo) : fifo_(std::move(fifo)), thread_([this] { Watch(); }) {}
  // The flag is set under the lock, so it cannot change between the watcher's look at it and its
  // going to sleep, which would lose the wake-up. The join keeps the other members alive until the
  // thread has ended.
  ~FifoWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  // True only after the ten seconds ran out, which means that something was still waiting.
  bool fired() const { return fired_; }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns early once the test is finished, also when that happened before this thread got
    // here.
    if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; })) return;
    fired_ = true;
    // On Linux, opening a FIFO for both reading and writing needs no partner, and it serves as the
    // other end for whoever is blocked in opening it.
    const int fd = ::open(fifo_.c_str(), O_RDWR | O_NONBLOCK);
    // Keeps the end open long enough for the blocked thread to wake and get through.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (fd >= 0) ::close(fd);
  }

  fs::path fifo_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool fired_ = false;
  // Declared last because members are built in this order: the thread uses the lock, the condition
  // and the flags from its first moment.
  std::thread thread_;
};

// The first four are not regular files and must be refused. The huge one is regular, so it is
// treated differently: it may be replaced or appended to.
enum class Planted { Link, Fifo, Folder, Device, Huge };

struct Hostile {
  const char* name;
  Planted what;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the name instead of raw
// bytes.
void PrintTo(const Hostile& h, std::ostream* out) {
  *out << h.name;
}

// Plants the hostile thing at `folder/name` and gives the path to write to.
fs::path Plant(const TestFolder& folder, std::string_view name, Planted what) {
  const fs::path place = folder / name;
  switch (what) {
    case Planted::Link:
      // The target lies in the same folder, where the check afterwards can read it directly.
      WriteText(folder / "victim", kVictim);
      fs::create_symlink(folder / "victim", place);
      break;
    case Planted::Fifo:
      EXPECT_EQ(::mkfifo(place.c_str(), 0600), 0);
      break;
    case Planted::Folder:
      fs::create_directory(place);
      break;
    case Planted::Device:
      // Nothing is planted and the name is not used; the path leads out of the test folder.
      return "/dev/null";  // a device anyone may name
    case Planted::Huge: {
      // Begins as a proper settings file with a best of 40 and is then filled up with "x" to 2 <<
      // 20, or 2,097,152 bytes. It therefore has to be turned down for its size, not for its first
      // lines.
      std::string text = "vintrel-settings 1\nHighScore3 40\n";
      text.resize(2 << 20, 'x');
      WriteText(place, text);
      break;
    }
  }
  return place;
}

// What each writer must leave behind: the planted thing as it was.
void ExpectUntouched(const TestFolder& folder, const fs::path& place, Planted what) {
  switch (what) {
    case Planted::Link:
      EXPECT_TRUE(fs::is_symlink(place));
      EXPECT_EQ(ReadText(folder / "victim"), kVictim);
      break;
    case Planted::Fifo:
      // Asks about the entry itself without following a link, so a link put in its place would not
      // pass.
      EXPECT_TRUE(fs::is_fifo(fs::symlink_status(place)));
      break;
    case Planted::Folder:
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(place)));
      // Also catches a writer that put a temporary file inside the folder.
      EXPECT_TRUE(fs::is_empty(place));
      break;
    case Planted::Device:
      EXPECT_TRUE(fs::is_character_file(place));
      break;
    // Nothing to compare here: the tests check its contents themselves, as those may change.
    case Planted::Huge:
      break;
  }
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + '\n';
  return all;
}

// A fresh folder to plant in, and what to plant there.
class HostileFile : public ::testing::TestWithParam<Hostile> {
 protected:
  TestFolder folder;
  const Planted what = GetParam().what;
};

TEST_P(HostileFile, AtTheSettingsFileIsNeitherFollowedNorReplacedAndTheGameGoesOn) {
  const fs::path file = Plant(folder, "settings.txt", what);
  RecordingLog log;
  int told = 0;
  {
    FifoWatchdog watchdog(file);
    FileSettingsStore store(file, log, [&told] { ++told; });
    store.SetInt("HighScore3", 50);
    store.SetInt("HighScore3", 51);
    EXPECT_EQ(store.GetInt("HighScore3"), 51);
    EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
  }
  ASSERT_EQ(log.lines().size(), 1u) << Joined(log.lines());
  EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
  if (what == Planted::Huge) {
    EXPECT_NE(log.lines()[0].find("larger than 1 MB"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(ReadText(file), FormatSettings({{"HighScore3", 51}}));
    EXPECT_EQ(told, 0);
    return;
  }
  EXPECT_NE(log.lines()[0].find("not a regular file"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(told, 1);
  ExpectUntouched(folder, file, what);
  EXPECT_FALSE(fs::exists(Beside(file, ".bad")));
  EXPECT_FALSE(fs::exists(Beside(file, ".lock")));
}

TEST_P(HostileFile, AtTheAnalyticsFileIsNotAppendedTo) {
  const fs::path file = Plant(folder, "analytics.jsonl", what);
  RecordingLog log;
  {
    FifoWatchdog watchdog(file);
    JsonLinesAnalytics analytics(file, log);
    analytics.GameStart("Grid 3 ");
    analytics.GameFinish("Grid 3", true, 4);
    EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
  }
  if (what == Planted::Huge) {
    EXPECT_TRUE(log.lines().empty()) << Joined(log.lines());
    // Two events more at its end.
    const std::string text = ReadText(file);
    EXPECT_EQ(text.size() > (2u << 20) ? text.substr(2u << 20) : "",
              AnalyticsEventJson({AnalyticsEvent::Kind::Start, "Grid 3 ", false, 0}) + '\n' +
                  AnalyticsEventJson({AnalyticsEvent::Kind::Finish, "Grid 3", true, 4}) + '\n');
    return;
  }
  ASSERT_EQ(log.lines().size(), 1u) << Joined(log.lines());
  EXPECT_NE(log.lines()[0].find("not a regular file"), std::string::npos) << log.lines()[0];
  ExpectUntouched(folder, file, what);
}

// Recordings, pictures and dumps are all written this way.
TEST_P(HostileFile, IsRefusedByAWholeFileWrite) {
  const fs::path file = Plant(folder, "out.txt", what);
  FileError error;
  {
    FifoWatchdog watchdog(file);
    error = ReplaceFileContents(file, "new contents\n");
    EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
  }
  if (what == Planted::Huge) {
    EXPECT_FALSE(error) << *error;
    EXPECT_EQ(ReadText(file), "new contents\n");
    return;
  }
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(file.string() + " is "), std::string::npos) << *error;
  EXPECT_NE(error->find("not a regular file"), std::string::npos) << *error;
  ExpectUntouched(folder, file, what);
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_FALSE(IsTemporaryOf(file, entry.path())) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFile,
                         ::testing::Values(Hostile{"SymbolicLink", Planted::Link},
                                           Hostile{"Fifo", Planted::Fifo}, Hostile{"Folder", Planted::Folder},
                                           Hostile{"Device", Planted::Device},
                                           Hostile{"TwoMegabytes", Planted::Huge}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HostileFile, ReadingTheSettingsNeverWaitsOnAFifo) {
  TestFolder folder;
  const fs::path fifo = folder / "settings.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FifoWatchdog watchdog(fifo);
  // A plain open for reading would block here, since nobody has the FIFO open for writing. The
  // reader has to report what kind of thing it is instead.
  const FileContents contents = ReadWholeFile(fifo);
  EXPECT_EQ(contents.status, FileContents::Status::NotAFile);
  EXPECT_EQ(contents.error, fifo.string() + " is a FIFO, not a regular file");
  EXPECT_FALSE(watchdog.fired());
}

}  // namespace
}  // namespace vintrel
