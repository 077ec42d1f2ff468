/*
 * Checks the settings stores from outside: what SetInt leaves for GetInt and Entries, which bytes
 * reach the disk and how many lines reach the log. The state the file tests share is the file
 * itself: they write one, open a FileSettingsStore on it, change a value, then read the text back
 * or open a second store on it. Clean use logs nothing, while trouble is logged once however many
 * saves it spoils. The two parameterised suites run one body over a table, of damaged contents and
 * of unwritable places.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "SettingsFixture.h"
#include "game/GridModes.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SettingsText.h"

namespace vintrel {
namespace {

namespace fs = std::filesystem;

TEST(MemorySettingsStore, UnknownKeyReadsZeroAndSetValuesReadBack) {
  MemorySettingsStore store;
  EXPECT_EQ(store.GetInt("HighScore3"), 0);
  store.SetInt("HighScore3", 42);
  store.SetInt("Sound", -1);
  store.SetInt("HighScore3", 43);
  EXPECT_EQ(store.GetInt("HighScore3"), 43);
  EXPECT_EQ(store.GetInt("Sound"), -1);
  EXPECT_EQ(store.GetInt("HighScore4"), 0);
  // The whole map is compared, so reading the unknown HighScore4 above must not have added an
  // entry for it.
  EXPECT_EQ(store.Entries(), (Values{{"HighScore3", 43}, {"Sound", -1}}));
}

TEST(FileSettingsStore, MissingFileIsAnEmptyStoreAndNoFileUntilTheFirstSet) {
  auto [folder, file, log] = SettingsFile();
  FileSettingsStore store(file, log);
  EXPECT_EQ(store.GetInt("HighScore3"), 0);
  EXPECT_TRUE(store.Entries().empty());
  // Checked after the lookup, so neither opening the store nor reading a key may create the file.
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(log.lines().empty());
}

TEST(FileSettingsStore, ValuesSurviveANewInstanceAndTheFileIsPlainText) {
  TestFolder folder;
  // Three folders are absent, so the first save has to create them all before it can write.
  const fs::path file = folder / "not" / "yet" / "there" / "settings.txt";
  RecordingLog log;
  {
    FileSettingsStore store(file, log);
    store.SetInt("HighScore3", 120);
    // Both ends of the int range must come back; one past either end is dropped, as the damaged
    // cases show.
    store.SetInt("Max", INT_MAX);
    store.SetInt("Min", INT_MIN);
    // A stored zero is an entry of its own, though GetInt would also give 0 without it.
    store.SetInt("a.b-c_9", 0);
    store.SetInt("HighScore3", 130);
  }
  EXPECT_EQ(ReadText(file),
            "vintrel-settings 1\nHighScore3 130\nMax 2147483647\nMin -2147483648\na.b-c_9 0\n");
  FileSettingsStore again(file, log);
  EXPECT_EQ(again.Entries(),
            (Values{{"HighScore3", 130}, {"Max", INT_MAX}, {"Min", INT_MIN}, {"a.b-c_9", 0}}));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(fs::exists(Beside(file, ".bad")));
  // A save goes by way of a .tmp file beside the real one, and none may be left over once it is
  // done.
  EXPECT_FALSE(fs::exists(Beside(file, ".tmp")));
}

TEST(FileSettingsStore, KeysOfANewerVersionAreKeptAndWrittenBack) {
  auto [folder, file, log] = SettingsFile();
  // The second key is one this store is never told about; since a save rewrites the text, it must
  // carry that key along.
  WriteText(file, "vintrel-settings 1\nHighScore3 50\nZz.Future-Key_2 77\n");
  {
    FileSettingsStore store(file, log);
    store.SetInt("HighScore3", 60);
  }
  FileSettingsStore again(file, log);
  EXPECT_EQ(again.Entries(), (Values{{"HighScore3", 60}, {"Zz.Future-Key_2", 77}}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(FileSettingsStore, AnUnchangedValueIsNotWrittenAgain) {
  auto [folder, file, log] = SettingsFile();
  FileSettingsStore store(file, log);
  store.SetInt("HighScore3", 7);
  // Another instance's save, holding the same value, shows whether the store wrote it again.
  const std::string other = "vintrel-settings 1\nHighScore3 7\nSound 0\n";
  WriteText(file, other);
  store.SetInt("HighScore3", 7);
  EXPECT_EQ(ReadText(file), other);
  store.SetInt("HighScore3", 8);
  // Sound was never set through this store, only put in the file behind its back, so a save also
  // keeps entries it finds on disk.
  EXPECT_EQ(ReadText(file), "vintrel-settings 1\nHighScore3 8\nSound 0\n");
}

TEST(FileSettingsStore, AKeyTheFileCannotHoldStaysInMemoryAndTheFileStaysClean) {
  auto [folder, file, log] = SettingsFile();
  FileSettingsStore store(file, log);
  store.SetInt("High Score", 5);
  // A line is a key, blanks and a number, so a key with a blank or a line break could not be read
  // back as itself.
  store.SetInt("line\nbreak", 6);
  store.SetInt("HighScore3", 9);
  EXPECT_EQ(store.GetInt("High Score"), 5);
  EXPECT_EQ(store.GetInt("line\nbreak"), 6);
  // Two keys were refused, yet only one line is logged.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(ReadText(file), "vintrel-settings 1\nHighScore3 9\n");
}

// A value framed by blanks or carrying a '+', as an editor leaves it, reads as the number; the file
// is no damaged one.
TEST(FileSettingsStore, AHandEditedValueReadsAsTheNumberItFrames) {
  struct Case {
    const char* line;
    int value;
  };
  // Blanks and tabs may stand in any mix around the number: two blanks, a tab, -7, a blank and a
  // tab give -7.
  for (const Case c :
       {Case{"HighScore3 40 ", 40}, Case{"HighScore3 40\t", 40}, Case{"HighScore3 +40", 40},
        Case{"HighScore3\t40", 40}, Case{"HighScore3  \t-7 \t", -7}, Case{"HighScore3 +0", 0}}) {
    // A new folder for each case, so a .bad file left by one cannot fail the next.
    TestFolder folder;
    const fs::path file = folder / "settings.txt";
    WriteText(file, "vintrel-settings 1\n" + std::string(c.line) + "\n");
    RecordingLog log;
    FileSettingsStore store(file, log, {}, GridBestKeys());
    EXPECT_EQ(store.Entries(), (Values{{"HighScore3", c.value}})) << c.line;
    EXPECT_FALSE(fs::exists(Beside(file, ".bad"))) << c.line;
    EXPECT_TRUE(log.lines().empty()) << c.line;
  }
}

struct DamagedCase {
  const char* name;
  // A std::string, since some contents hold NUL bytes that would end a C string early.
  std::string content;
  Values readable;
};

// GoogleTest finds this by overload and prints the case's name instead of its raw contents.
void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsKeptAsideAndEveryReadableEntryIsUsed) {
  const DamagedCase& c = GetParam();
  auto [folder, file, log] = SettingsFile();
  const fs::path bad = Beside(file, ".bad");
  WriteText(file, c.content);
  // A .bad file is already there, so the newly damaged one has to replace it, not give way to it.
  WriteText(bad, "an older damaged file");

  FileSettingsStore store(file, log, {}, GridBestKeys());
  EXPECT_EQ(store.Entries(), c.readable);
  EXPECT_EQ(ReadText(bad), c.content);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(bad.string()), std::string::npos) << log.lines()[0];
  // Written back at once: a game that quits before its next change keeps them too.
  EXPECT_EQ(ReadText(file), FormatSettings(c.readable));

  // None of the cases uses HighScore9, so this save adds an entry to the recovered ones and
  // overwrites none.
  store.SetInt("HighScore9", 900);
  Values expected = c.readable;
  expected["HighScore9"] = 900;
  EXPECT_EQ(ReadText(file), FormatSettings(expected));
  RecordingLog freshLog;
  // The rewritten file must count as undamaged: a second store reads the same entries, logs
  // nothing and leaves the .bad copy as it was.
  FileSettingsStore again(file, freshLog);
  EXPECT_EQ(again.Entries(), expected);
  EXPECT_TRUE(freshLog.lines().empty());
  EXPECT_EQ(ReadText(bad), c.content);
  EXPECT_EQ(log.lines().size(), 1u);
}

using namespace std::string_literals;

// An unreadable line costs only itself. 2147483648, one above INT_MAX, is dropped, not clamped to
// the limit. A missing header or last line end marks the file as damaged, but its entries still
// count. For a repeated key the later value wins (A 1, A 2 gives 2), except that a best score
// keeps the higher (HighScore3 40, then 7, gives 40). The s suffix keeps NUL bytes in the string,
// and the literal is split before ELF because E would be read as another hex digit of \x7f.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamagedCase{"Empty", "", {}},
        DamagedCase{"HeaderOfAnotherVersion", "vintrel-settings 2\nHighScore3 40\n", {{"HighScore3", 40}}},
        DamagedCase{"HeaderLost", "HighScore3 40\nSound 1\n", {{"HighScore3", 40}, {"Sound", 1}}},
        DamagedCase{"JunkHeader", "garbage\nHighScore3 40\n", {{"HighScore3", 40}}},
        DamagedCase{"JunkLineBetweenGoodOnes",
                    "vintrel-settings 1\nHighScore3 40\nthis is junk\nSound 1\n",
                    {{"HighScore3", 40}, {"Sound", 1}}},
        DamagedCase{
            "ValueAboveIntRange", "vintrel-settings 1\nHighScore3 2147483648\nSound 1\n", {{"Sound", 1}}},
        DamagedCase{
            "ValueBelowIntRange", "vintrel-settings 1\nHighScore3 -2147483649\nSound 1\n", {{"Sound", 1}}},
        DamagedCase{"ValuesThatAreNoDecimals",
                    "vintrel-settings 1\nA +5\nB 0x10\nC  5\nD 5 \nE 1.5\nF \nG -\n 5\nH 12\nI +-3\nJ + 3\n",
                    {{"A", 5}, {"C", 5}, {"D", 5}, {"H", 12}}},
        DamagedCase{
            "KeysWithOtherCharacters", "vintrel-settings 1\nHigh Score 5\nHigh/Score 5\nok 1\n", {{"ok", 1}}},
        DamagedCase{"ZeroedTailAfterACrash",
                    "vintrel-settings 1\nHighScore3 40\n"s + std::string(64, '\0'),
                    {{"HighScore3", 40}}},
        DamagedCase{"NulInsideALine",
                    "vintrel-settings 1\nSound\0 1\nHighScore3 4\0\nHighScore2 20\n"s,
                    {{"HighScore2", 20}}},
        DamagedCase{"BinaryJunk",
                    "\x89PNG\r\n\x1a\n\xff\xfe\x00\x01\nHighScore3 40\n\x80\x81\x82\nSound 1\n\x7f"
                    "ELF\x02\x01"s,
                    {{"HighScore3", 40}, {"Sound", 1}}},
        DamagedCase{"LastLineCutShort",
                    "vintrel-settings 1\nHighScore3 40\nSound 1",
                    {{"HighScore3", 40}, {"Sound", 1}}},
        DamagedCase{"WindowsLineEnds", "vintrel-settings 1\r\nHighScore3 40\r\n", {{"HighScore3", 40}}},
        DamagedCase{"RepeatedKeyLaterWins", "vintrel-settings 1\nA 1\nA 2\n", {{"A", 2}}},
        DamagedCase{"RepeatedBestKeepsTheHigher",
                    "vintrel-settings 1\nHighScore3 40\nHighScore3 7\nHighScore4 3\nHighScore4 9\n",
                    {{"HighScore3", 40}, {"HighScore4", 9}}},
        DamagedCase{"BlankLines", "vintrel-settings 1\n\nA 1\n\n", {{"A", 1}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FileSettingsStore, ANonFileInTheWayIsLeftAloneAndSaidOnce) {
  auto [folder, file, log] = SettingsFile();
  // A folder sits where the file should be; it is not a damaged settings file, so it must not be
  // moved to .bad.
  fs::create_directory(file);
  FileSettingsStore store(file, log);
  store.SetInt("HighScore3", 1);
  store.SetInt("HighScore3", 2);
  EXPECT_EQ(store.GetInt("HighScore3"), 2);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_FALSE(fs::exists(Beside(file, ".bad")));
  EXPECT_FALSE(fs::exists(Beside(file, ".tmp")));
}

struct UnwritableCase {
  const char* name;
  // Builds the path inside the running test's own folder; the /proc cases ignore that folder.
  std::function<fs::path(const TestFolder&)> place;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
  *out << c.name;
}

class UnwritablePlace : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritablePlace, IsSaidOnceAndTheStoreGoesOnInMemory) {
  TestFolder folder;
  const fs::path file = GetParam().place(folder);
  RecordingLog log;
  FileSettingsStore store(file, log);
  // Opening is silent even here, as nothing can be read there and the store just starts empty; the
  // line comes with the first failed save.
  EXPECT_TRUE(log.lines().empty());
  store.SetInt("HighScore3", 10);
  store.SetInt("Sound", 0);
  store.SetInt("HighScore3", 11);
  store.SetInt("HighScore4", -3);
  EXPECT_EQ(store.Entries(), (Values{{"HighScore3", 11}, {"HighScore4", -3}, {"Sound", 0}}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(fs::exists(file));
}

// A regular file stands where the path needs a folder, so the folder for settings.txt cannot be
// created.
fs::path UnderARegularFile(const TestFolder& folder) {
  WriteText(folder / "blocker", "x");
  return folder / "blocker" / "settings.txt";
}

// The /proc places refuse new files even to root, so these cases also hold where the tests run as
// root and permission bits would not stop a write.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritablePlace,
    ::testing::Values(
        UnwritableCase{"ParentIsARegularFile", UnderARegularFile},
        UnwritableCase{"AncestorIsARegularFile",
                       [](const TestFolder& folder) {
                         return UnderARegularFile(folder).parent_path() / "deeper" / "settings.txt";
                       }},
        UnwritableCase{"ParentIsAFileOfTheKernel",
                       [](const TestFolder&) { return fs::path("/proc/version/settings.txt"); }},
        UnwritableCase{"FolderRootCannotWriteTo",
                       [](const TestFolder&) { return fs::path("/proc/vintrel-settings.txt"); }},
        UnwritableCase{"FolderRootCannotCreate",
                       [](const TestFolder&) { return fs::path("/proc/vintrel/settings.txt"); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FileSettingsStore, AfterAFailedWriteTheSameValueIsWrittenOnceItCanBe) {
  TestFolder folder;
  const fs::path file = UnderARegularFile(folder);
  RecordingLog log;
  FileSettingsStore store(file, log);
  store.SetInt("HighScore3", 10);
  // Removes the blocking file, so the next save can make a folder of that name.
  fs::remove(file.parent_path());
  // An unchanged value is normally not written again, but 10 never reached the disk, so this call
  // must still save it.
  store.SetInt("HighScore3", 10);
  EXPECT_EQ(ReadText(file), "vintrel-settings 1\nHighScore3 10\n");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(FileSettingsStore, AFullDiskKeepsTheOldFileWholeAndIsSaidOnceUntilASaveWorks) {
  auto [folder, file, log] = SettingsFile();
  // This text is 33 bytes, so the cap below is 29; a rewrite with 11 or 12 is at least as long and
  // cannot fit.
  const std::string old = "vintrel-settings 1\nHighScore3 10\n";
  WriteText(file, old);
  FileSettingsStore store(file, log);
  bool limited = false;
  {
    // Room for a little less than the old file: every rewrite fails part way.
    FileSizeLimit limit(old.size() - 4);
    // Copied out and asserted after the cap is lifted, because a failure message would itself be a
    // write under the cap.
    limited = limit.active();
    store.SetInt("HighScore3", 11);
    store.SetInt("HighScore3", 12);
    store.SetInt("Sound", 1);
  }
  ASSERT_TRUE(limited);
  // The failed writes went to the .tmp file, so the real one keeps its old bytes.
  EXPECT_EQ(ReadText(file), old);
  EXPECT_FALSE(fs::exists(Beside(file, ".tmp")));
  EXPECT_EQ(store.Entries(), (Values{{"HighScore3", 12}, {"Sound", 1}}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("settings.txt.tmp"), std::string::npos) << log.lines()[0];

  // Room again: the next change writes everything kept in memory.
  store.SetInt("HighScore3", 13);
  // Sound was set while the disk was full and lived only in memory; this save brings it along.
  EXPECT_EQ(ReadText(file), "vintrel-settings 1\nHighScore3 13\nSound 1\n");
  EXPECT_EQ(log.lines().size(), 1u);

  // Full again, after a save that worked: said again.
  {
    // Four bytes do not even hold the header line, so both saves fail.
    FileSizeLimit limit(4);
    store.SetInt("HighScore3", 14);
    store.SetInt("HighScore3", 15);
  }
  // The save that worked made the store ready to log again: one line from before, and one for
  // these two failures.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(store.GetInt("HighScore3"), 15);
}

}  // namespace
}  // namespace vintrel
