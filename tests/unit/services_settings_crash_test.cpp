#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "SettingsFixture.h"
#include "platform/services/FileSettingsStore.h"

namespace vintrel {
namespace {

namespace fs = std::filesystem;

constexpr int kLoggedExit = 2;
constexpr int kThrewExit = 3;

// In the writer, a log line means a failed write: end the child so the parent sees it.
class ExitOnLineLog final : public Log {
 public:
  void Line(std::string_view) override { ::_exit(kLoggedExit); }
};

// The child: raises the score until it is killed. Says "ready" once its first value is on the disk.
[[noreturn]] void RaiseScoreForever(const fs::path& file, int ready) {
  try {
    ExitOnLineLog log;
    FileSettingsStore store(file, log);
    int score = store.GetInt("HighScore3");
    store.SetInt("HighScore3", ++score);
    const char byte = 'r';
    if (::write(ready, &byte, 1) != 1) ::_exit(kThrewExit);
    ::close(ready);
    for (;;) store.SetInt("HighScore3", ++score);
  } catch (...) {
    ::_exit(kThrewExit);
  }
}

TEST(FileSettingsStoreCrash, AKillAtAnyMomentLeavesTheOldOrTheNewFile) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  const fs::path bad = Beside(file, ".bad");
  {
    ExitOnLineLog log;
    FileSettingsStore seed(file, log);
    seed.SetInt("HighScore1", 250);
    seed.SetInt("Sound", 1);
  }

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int seen = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      RaiseScoreForever(file, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the writer ended before its first value, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

    RecordingLog log;
    FileSettingsStore store(file, log);
    ASSERT_TRUE(log.lines().empty()) << log.lines()[0];
    ASSERT_FALSE(fs::exists(bad));
    const int score = store.GetInt("HighScore3");
    // The value written before "ready" is in, and nothing goes back.
    ASSERT_GT(score, seen);
    ASSERT_EQ(store.Entries(), (Values{{"HighScore1", 250}, {"HighScore3", score}, {"Sound", 1}}));
    seen = score;
  }
}

}  // namespace
}  // namespace vintrel
