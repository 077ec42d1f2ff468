/*
 * Tests the JSON text made for game start and finish events, the analytics that keeps events in
 * memory, and the one that appends them to a file as lines. Events go through the formatter, and
 * the result is checked against exact text where one is expected and by a strict parser that turns
 * it back into keys and values. The file tests read the file back from disk: after two instances
 * wrote to it, after a path could not be created, and after a line found too little room.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "platform/services/Analytics.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "services_test_folder.h"

namespace vintrel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

AnalyticsEvent Start(std::string level) {
  return {AnalyticsEvent::Kind::Start, std::move(level), false, 0};
}
AnalyticsEvent Finish(std::string level, bool completed, float score) {
  return {AnalyticsEvent::Kind::Finish, std::move(level), completed, score};
}

// A strict reader for the flat objects the sinks write: string keys; string, number, true, false or
// null values. Strings come back decoded, numbers and literals as their text.
class FlatJsonReader {
 public:
  using Object = std::map<std::string, std::string>;

  // The whole text must be one object: spaces, nested values, a trailing comma or bytes after the
  // closing brace give nullopt. In {"a":1,} the comma leads back to String, which finds a brace
  // instead of a quote.
  static std::optional<Object> Read(std::string_view text) {
    FlatJsonReader reader(text);
    Object object;
    if (!reader.Take('{')) return std::nullopt;
    if (reader.Take('}')) return reader.AtEnd() ? std::optional(object) : std::nullopt;
    do {
      auto key = reader.String();
      if (!key || !reader.Take(':')) return std::nullopt;
      auto value = reader.Value();
      // emplace refuses a key it already has, so a repeated key fails the read instead of hiding
      // one of the values.
      if (!value || !object.emplace(*key, *value).second) return std::nullopt;
    } while (reader.Take(','));
    if (!reader.Take('}') || !reader.AtEnd()) return std::nullopt;
    return object;
  }

 private:
  explicit FlatJsonReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  bool Take(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool TakeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // The type is lost here: the string "true" and the literal true both come back as true. The
  // exact comparison in EventJsonCase is what tells them apart.
  std::optional<std::string> Value() {
    if (!AtEnd() && text_[at_] == '"') return String();
    for (const std::string_view word : {"true", "false", "null"}) {
      if (TakeWord(word)) return std::string(word);
    }
    return Number();
  }

  std::optional<std::string> String() {
    if (!Take('"')) return std::nullopt;
    std::string out;
    while (!AtEnd()) {
      const char c = text_[at_++];
      if (c == '"') return out;
      // JSON allows no raw control characters in a string. The cast keeps UTF-8 bytes, negative
      // where char is signed, from counting as below 0x20.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (AtEnd()) return std::nullopt;
      const char e = text_[at_++];
      const std::string_view simple = "\"\\/bfnrt";
      // Pairs up with the list above by position: n is at index 5 there, and index 5 here is the
      // line feed.
      const std::string_view meant = "\"\\/\b\f\n\r\t";
      if (const auto i = simple.find(e); i != std::string_view::npos) {
        out.push_back(meant[i]);
      } else if (e == 'u' && at_ + 4 <= text_.size()) {
        const std::string hex(text_.substr(at_, 4));
        char* end = nullptr;
        const long code = std::strtol(hex.c_str(), &end, 16);
        // strtol has to stop after the fourth character, so 00g1 is refused. A code below 0x80 is
        // a single UTF-8 byte: 001f gives 31, pushed as one char.
        if (end != hex.c_str() + 4 || code >= 0x80) return std::nullopt;  // the sinks escape ASCII only
        out.push_back(static_cast<char>(code));
        at_ += 4;
      } else {
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  std::optional<std::string> Number() {
    const std::size_t begin = at_;
    const auto digits = [this] {
      const std::size_t from = at_;
      while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ - from;
    };
    Take('-');
    // A leading zero ends the whole part. For 05 this method returns 0 and leaves the 5, on which
    // Read then fails, as it wants a comma or a brace.
    if (Take('0')) {
    } else if (digits() == 0) {
      return std::nullopt;
    }
    if (Take('.') && digits() == 0) return std::nullopt;
    if (Take('e') || Take('E')) {
      // At most one sign: after a plus no minus is tried, so 1e+20 passes and 1e+-2 fails for lack
      // of digits.
      if (!Take('+')) Take('-');
      if (digits() == 0) return std::nullopt;
    }
    return std::string(text_.substr(begin, at_ - begin));
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

struct JsonCase {
  const char* name;
  AnalyticsEvent event;
  std::string json;
};

void PrintTo(const JsonCase& c, std::ostream* out) {
  *out << c.name;
}

class EventJsonCase : public ::testing::TestWithParam<JsonCase> {};

TEST_P(EventJsonCase, IsExactAndReadsBack) {
  const JsonCase& c = GetParam();
  const std::string json = AnalyticsEventJson(c.event);
  EXPECT_EQ(json, c.json);
  const auto object = FlatJsonReader::Read(json);
  ASSERT_TRUE(object.has_value()) << json;
  EXPECT_EQ(object->at("level"), c.event.level);
}

// The s suffix on the Nul case keeps the full length, as a plain literal would end at the NUL. The
// last argument makes the test names, which googletest wants unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventJsonCase,
    ::testing::Values(
        JsonCase{"Start", Start("Grid 3"), R"({"event":"start","level":"Grid 3"})"},
        JsonCase{"Finish", Finish("Grid 3", true, 5),
                 R"({"event":"finish","level":"Grid 3","completed":true,"score":5})"},
        JsonCase{"NotCompleted", Finish("Tut", false, 0),
                 R"({"event":"finish","level":"Tut","completed":false,"score":0})"},
        JsonCase{"QuoteAndBackslash", Start(R"(a"b\c)"), R"({"event":"start","level":"a\"b\\c"})"},
        JsonCase{"ControlCharacters", Start("\n\t\r\x01\x1f"),
                 R"({"event":"start","level":"\n\t\r\u0001\u001f"})"},
        JsonCase{"Nul", Start("a\0b"s), R"({"event":"start","level":"a\u0000b"})"},
        JsonCase{"PrintableAsciiAsIs", Start("/ '<>&\x7f"), "{\"event\":\"start\",\"level\":\"/ '<>&\x7f\"}"},
        JsonCase{"Utf8AsIs", Start("Grüße ✓"), R"({"event":"start","level":"Grüße ✓"})"},
        JsonCase{"Empty", Start(""), R"({"event":"start","level":""})"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ScoreCase {
  float score;
  const char* text;  // nullptr: any text that reads back as the same float
};

// Scores get few digits, but enough to single out the float: a third prints as 0.33333334. The
// extreme values have no fixed text and are judged by reading back alone.
TEST(EventJson, ScoresPrintShortAndReadBackExactly) {
  const ScoreCase cases[] = {
      {5, "5"},
      {0, "0"},
      {-0.0f, "-0"},
      {-2.5f, "-2.5"},
      {0.1f, "0.1"},
      {123456.78f, "123456.78"},
      {16777216, "16777216"},
      {1e20f, "1e+20"},
      {1.0f / 3, "0.33333334"},
      {FLT_MAX, nullptr},
      {FLT_MIN, nullptr},
      {std::numeric_limits<float>::denorm_min(), nullptr},
      {std::nextafter(1.0f, 2.0f), nullptr},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.score);
    const auto object = FlatJsonReader::Read(AnalyticsEventJson(Finish("L", true, c.score)));
    ASSERT_TRUE(object.has_value());
    const std::string& text = object->at("score");
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text);
    }
    const float back = std::strtof(text.c_str(), nullptr);
    // Compares the bits, since == would take -0 for 0.
    EXPECT_EQ(std::memcmp(&back, &c.score, sizeof back), 0) << text;
  }
}

TEST(EventJson, ScoresJsonCannotHoldAreNull) {
  for (const float score : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
    const auto object = FlatJsonReader::Read(AnalyticsEventJson(Finish("L", false, score)));
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->at("score"), "null");
  }
}

TEST(RecordingAnalytics, KeepsTheEventsInOrder) {
  RecordingAnalytics analytics;
  analytics.GameStart("Grid 3");
  analytics.GameFinish("Grid 3", true, 12.5f);
  analytics.GameStart("Tut");
  EXPECT_EQ(analytics.events(),
            (std::vector<AnalyticsEvent>{Start("Grid 3"), Finish("Grid 3", true, 12.5f), Start("Tut")}));
}

// getline drops the line end and gives no extra line after the last one, so a missing final
// newline would not show here and has to be checked apart.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line feed inside the level has to be escaped, or three events would take more than three
// lines. The test never makes the logs folder, so writing has to create it.
TEST(JsonLinesAnalytics, AppendsOneReadableLinePerEventAcrossRuns) {
  TestFolder folder;
  const fs::path file = folder / "logs" / "analytics.jsonl";
  RecordingLog log;
  {
    JsonLinesAnalytics analytics(file, log);
    analytics.GameStart("Grid \"3\"\n");
    analytics.GameFinish("Grid \"3\"\n", true, 0.1f);
  }
  JsonLinesAnalytics again(file, log);
  again.GameFinish("Tut", false, 3);

  const std::string text = ReadText(file);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 3u);
  std::vector<FlatJsonReader::Object> objects;
  for (const auto& line : lines) {
    auto object = FlatJsonReader::Read(line);
    ASSERT_TRUE(object.has_value()) << line;
    objects.push_back(*object);
  }
  EXPECT_EQ(objects[0], (FlatJsonReader::Object{{"event", "start"}, {"level", "Grid \"3\"\n"}}));
  EXPECT_EQ(objects[1],
            (FlatJsonReader::Object{
                {"event", "finish"}, {"level", "Grid \"3\"\n"}, {"completed", "true"}, {"score", "0.1"}}));
  EXPECT_EQ(objects[2], (FlatJsonReader::Object{
                            {"event", "finish"}, {"level", "Tut"}, {"completed", "false"}, {"score", "3"}}));
  EXPECT_TRUE(log.lines().empty());
}

// A regular file where a folder is needed makes the writes fail, for root too. Three events fail
// with one message between them.
TEST(JsonLinesAnalytics, AFailedWriteIsSaidOnceAndLaterEventsAreStillTried) {
  TestFolder folder;
  WriteText(folder / "blocker", "x");
  const fs::path file = folder / "blocker" / "analytics.jsonl";
  RecordingLog log;
  JsonLinesAnalytics analytics(file, log);
  analytics.GameStart("Grid 3");
  analytics.GameFinish("Grid 3", true, 5);
  analytics.GameStart("Grid 4");
  EXPECT_EQ(log.lines().size(), 1u);

  fs::remove(folder / "blocker");
  // The path can now be created. This event goes through, the three lost ones are not written
  // later, and the log stays at one line.
  analytics.GameStart("Grid 5");
  EXPECT_EQ(ReadText(file), AnalyticsEventJson(Start("Grid 5")) + "\n");
  EXPECT_EQ(log.lines().size(), 1u);
}

// The start line takes 35 bytes, so the limit is 45, while the first finish line alone needs 63.
// Writing can therefore stop after 10 bytes of it, and those must not stay in the file.
TEST(JsonLinesAnalytics, AFullDiskNeverLeavesHalfALine) {
  TestFolder folder;
  const fs::path file = folder / "analytics.jsonl";
  RecordingLog log;
  JsonLinesAnalytics analytics(file, log);
  analytics.GameStart("Grid 3");
  const std::string before = ReadText(file);
  bool limited = false;
  {
    // Room for part of the next line only.
    FileSizeLimit limit(before.size() + 10);
    limited = limit.active();
    analytics.GameFinish("Grid 3", true, 5);
    analytics.GameFinish("Grid 3", false, 6);
  }
  // Without a limit in force both writes would succeed, and the checks below would fail for the
  // wrong reason.
  ASSERT_TRUE(limited);
  EXPECT_EQ(ReadText(file), before);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace vintrel
