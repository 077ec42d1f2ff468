/*
 * Checks that the recording log keeps its lines, empty ones included, and forwards them to a
 * second log, and that the stderr log gets each line out, with its newline, before the call
 * returns.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/services/Log.h"
#include "services_test_folder.h"

namespace vintrel {
namespace {

TEST(RecordingLog, KeepsEveryLineInOrderAndPassesItOn) {
  RecordingLog echo;
  RecordingLog log(&echo);
  log.Line("first");
  log.Line("");
  log.Line("third");
  const std::vector<std::string> expected{"first", "", "third"};
  EXPECT_EQ(log.lines(), expected);
  EXPECT_EQ(echo.lines(), expected);
}

TEST(StderrLog, WritesEachLineWithItsEndAtOnce) {
  TestFolder folder;
  const auto file = folder / "stderr.txt";
  // Pushes out what earlier code left buffered, which would otherwise land in the capture file.
  std::fflush(stderr);
  // A second descriptor for the real stderr, needed to put it back after the capture.
  const int saved = ::dup(STDERR_FILENO);
  const int capture = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(saved, 0);
  ASSERT_GE(capture, 0);
  ::dup2(capture, STDERR_FILENO);
  ::close(capture);
  StderrLog log;
  log.Line("settings: cannot save");
  // Read before putting stderr back: nothing may sit in a buffer.
  const std::string written = ReadText(file);
  log.Line("second");
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  EXPECT_EQ(written, "settings: cannot save\n");
  EXPECT_EQ(ReadText(file), "settings: cannot save\nsecond\n");
}

}  // namespace
}  // namespace vintrel
