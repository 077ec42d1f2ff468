// The game started on settings it did not write: odd stored values, damaged and foreign files, keys
// of a newer version. It starts, shows the best it could read, keeps a better score and loses no
// best it could read.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <ostream>
#include <string>

#include "GameFixture.h"
#include "SettingsFixture.h"
#include "board/BoardAccess.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "game/LaunchState.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/services/Analytics.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SettingsText.h"
#include "scenes/Scenes.h"
#include "services_test_folder.h"

namespace vintrel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// One launch of the real game on the settings store it is handed.
class Launch {
 public:
  explicit Launch(SettingsStore& settings) : world_(&settings) {}

  // From the menu's grid button to a running game of grid mode 3.
  void StartGame() {
    world_.StartGame(3);
    ASSERT_EQ(Listed(), 1u) << "the board did not start";
  }
  // Swipes round and round with a pause after each until the board is full.
  void PlayToTheEnd() {
    for (int i = 0; i < 1000 && !Manager().closed(); ++i) {
      world_.next.Release(static_cast<Key>(i % 4));
      for (int f = 0; f < 8 && !Manager().closed(); ++f) Frame();
    }
    ASSERT_TRUE(Manager().closed());
  }
  // A few swipes, no further than `score` points.
  void PlayUntilScore(int score) {
    for (int i = 0; i < 200 && Manager().Score < score && !Manager().closed(); ++i) {
      world_.next.Release(static_cast<Key>(i % 2));
      for (int f = 0; f < 6; ++f) Frame();
    }
  }
  void Press(const char* operation) { world_.Press(operation); }
  void Frame() { world_.Frames(); }

  const Scene& Loaded() { return world_.scene(); }
  GameMg& Manager() { return world_.Manager(); }
  std::string BestLabel() { return Manager().HighScoreT->text; }
  std::size_t Listed() {
    std::size_t n = 0;
    VisitRunningBoard(world_.scene(), [&](auto& b, std::string_view) { n = b.Circles().size(); });
    return n;
  }
  const RecordingAnalytics& analytics() const { return world_.analytics; }

 private:
  testing::GameWorld world_;
};

std::string Best(int value) {
  return "Best \n" + std::to_string(value);
}

struct StoredCase {
  const char* what;
  int best;
  int ratedi;
  friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.what; }
};

class OddStoredValues : public ::testing::TestWithParam<StoredCase> {};

// Negative and huge bests and rating flags, as a damaged or hand-edited store may hold them. A best
// below zero shows as it is, and any score of the game beats it.
TEST_P(OddStoredValues, TheGameStartsShowsTheBestAndKeepsOnlyABetterScore) {
  const StoredCase& c = GetParam();
  MemorySettingsStore settings;
  settings.SetInt("HighScore3", c.best);
  settings.SetInt("ratedi", c.ratedi);
  Launch game(settings);
  game.StartGame();
  const int shown = c.best;
  EXPECT_EQ(game.BestLabel(), Best(shown)) << c.what;
  EXPECT_EQ(GameMg::HighScore3, shown) << c.what;
  EXPECT_EQ(GameMg::ratedi, c.ratedi) << c.what;
  game.PlayToTheEnd();
  const int score = game.Manager().Score;
  EXPECT_EQ(settings.GetInt("HighScore3"), score > shown ? score : c.best) << c.what;
  EXPECT_EQ(game.BestLabel(), Best(std::max(shown, score))) << c.what;
  EXPECT_EQ(game.Manager().NewBestT->text, score > shown ? "COOL! NEW BEST!" : "") << c.what;
  // A rating flag of anything but 0 means "asked already": the prompt never shows.
  EXPECT_FALSE(game.Manager().rateui->activeSelf()) << c.what;
  EXPECT_EQ(settings.GetInt("ratedi"), c.ratedi) << c.what;
  ASSERT_EQ(game.analytics().events().size(), 2u);
  EXPECT_EQ(game.analytics().events()[1].score, static_cast<float>(score));
}

INSTANTIATE_TEST_SUITE_P(Table, OddStoredValues,
                         ::testing::Values(StoredCase{"negative best", -5, 1},
                                           StoredCase{"lowest best", INT_MIN, -1},
                                           StoredCase{"highest best", INT_MAX, INT_MAX},
                                           StoredCase{"huge best", 2000000000, INT_MIN},
                                           StoredCase{"negative rating flag", 0, -3}),
                         [](const auto& tc) { return std::to_string(tc.index); });

struct FileCase {
  const char* what;
  std::string text;
  int readableBest;      // HighScore3 as far as the file could be read
  const char* otherKey;  // an entry the game does not know, that must survive; null: none
  int otherValue;
  friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }
};

class ForeignSettingsFile : public ::testing::TestWithParam<FileCase> {};

// The settings file on disk holds something the game did not write. The game starts with what
// could be read, and a finished game with a better score keeps it, in the file too, with the
// entries the game does not know.
TEST_P(ForeignSettingsFile, TheGameStartsWithWhatCouldBeReadAndLosesNoBest) {
  const FileCase& c = GetParam();
  auto [folder, file, log] = SettingsFile();
  WriteText(file, c.text);
  int score = 0;
  {
    FileSettingsStore settings(file, log);
    Launch game(settings);
    game.StartGame();
    EXPECT_EQ(game.BestLabel(), Best(c.readableBest)) << c.what;
    game.PlayToTheEnd();
    score = game.Manager().Score;
    // The game played here beats every best in the table, so the new best must reach the file.
    ASSERT_GT(score, c.readableBest) << c.what;
    EXPECT_EQ(game.BestLabel(), Best(score)) << c.what;
    EXPECT_EQ(game.Manager().NewBestT->text, "COOL! NEW BEST!") << c.what;
  }
  RecordingLog again;
  FileSettingsStore reopened(file, again);
  EXPECT_EQ(reopened.GetInt("HighScore3"), score) << c.what;
  if (c.otherKey != nullptr) {
    EXPECT_EQ(reopened.GetInt(c.otherKey), c.otherValue) << c.what;
  }
  EXPECT_TRUE(again.lines().empty()) << c.what << ": the file the game wrote back reads clean";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForeignSettingsFile,
    ::testing::Values(
        FileCase{"JSON", "{\"HighScore3\": 12, \"ratedi\": 1}\n", 0, nullptr, 0},
        FileCase{"binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe"s, 0, nullptr, 0},
        FileCase{"empty", "", 0, nullptr, 0},
        FileCase{"a newer version's header", "vintrel-settings 2\nHighScore3 2\nTheme.colour 7\n", 2,
                 "Theme.colour", 7},
        FileCase{"a newer version's key", "vintrel-settings 1\nHighScore3 1\nHighScore6 99\n", 1,
                 "HighScore6", 99},
        FileCase{"junk between good lines", "vintrel-settings 1\nHighScore4 8\n\x01\x02 junk\nHighScore3 3\n",
                 3, "HighScore4", 8},
        FileCase{"a cut-off last line", "vintrel-settings 1\nratedi 1\nHighScore3 2", 2, "ratedi", 1},
        FileCase{"a value too large for 32 bits",
                 "vintrel-settings 1\nHighScore3 99999999999\nHighScore5 4\n", 0, "HighScore5", 4},
        FileCase{"Windows line ends", "vintrel-settings 1\r\nHighScore3 1\r\n", 1, nullptr, 0}),
    [](const auto& tc) { return std::to_string(tc.index); });

// A damaged file whose best the player has not beaten: neither the end of a game nor going home
// may lower it, and the file on disk keeps it.
TEST(DamagedSettingsFile, AReadableBestIsKeptThroughALowerGameAndGoingHome) {
  auto [folder, file, log] = SettingsFile();
  WriteText(file, "vintrel-settings 1\nHighScore3 500\n\xff\xfe\0garbage\nHighScore4 77"s);
  {
    FileSettingsStore settings(file, log);
    Launch game(settings);
    game.StartGame();
    EXPECT_EQ(game.BestLabel(), Best(500));
    game.PlayToTheEnd();
    ASSERT_LT(game.Manager().Score, 500);
    EXPECT_EQ(game.BestLabel(), Best(500));
    game.Press("Relaod");
    game.Frame();
    game.PlayUntilScore(2);
    game.Press("Home");
    game.Frame();
    EXPECT_EQ(settings.GetInt("HighScore3"), 500);
  }
  const fs::path aside = Beside(file, ".bad");
  EXPECT_TRUE(fs::exists(aside)) << "the damaged file is kept for a look";
  RecordingLog again;
  FileSettingsStore reopened(file, again);
  EXPECT_EQ(reopened.GetInt("HighScore3"), 500);
  EXPECT_EQ(reopened.GetInt("HighScore4"), 77);
}

// Two windows on one settings file: what one stores is the best the other's menu and game show, and
// the other's lower score, started on the old best, leaves it.
TEST(SharedSettingsFile, TheOtherWindowsBestShowsAndALowerScoreLeavesIt) {
  TestFolder folder;
  const fs::path file = folder / "settings.txt";
  RecordingLog log;
  FileSettingsStore first(file, log, {}, GridBestKeys());
  FileSettingsStore second(file, log, {}, GridBestKeys());
  Launch early(first);
  early.StartGame();
  EXPECT_EQ(early.BestLabel(), Best(0));
  int best = 0;
  {
    Launch late(second);
    late.StartGame();
    late.PlayToTheEnd();
    best = late.Manager().Score;
    ASSERT_GT(best, 1);
  }
  early.PlayUntilScore(1);
  ASSERT_LT(early.Manager().Score, best);
  early.Press("Home");
  early.Frame();
  EXPECT_EQ(ParseSettings(ReadText(file)).values["HighScore3"], best);
  const GameObject* label = early.Loaded().Find("HighScore3");
  ASSERT_NE(label, nullptr) << "no best on the menu";
  EXPECT_EQ(label->GetComponent<ScreenText>()->text, "BEST " + std::to_string(best));
  early.Press("fThreStart");
  early.Frame();
  EXPECT_EQ(early.BestLabel(), Best(best));
}

// Where the file cannot be written at all, the game still plays and keeps a new best for the run.
TEST(UnwritableSettingsFile, ANewBestIsKeptInMemory) {
  TestFolder folder;
  WriteText(folder / "blocker", "a file where the settings folder should be");
  RecordingLog log;
  FileSettingsStore settings(folder / "blocker" / "settings.txt", log);
  Launch game(settings);
  game.StartGame();
  game.PlayToTheEnd();
  const int score = game.Manager().Score;
  ASSERT_GT(score, 0);
  EXPECT_EQ(settings.GetInt("HighScore3"), score);
  EXPECT_EQ(game.BestLabel(), Best(score));
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
}  // namespace vintrel
