#include "platform/services/JsonLinesAnalytics.h"

#include <utility>

#include "platform/services/FileIo.h"

namespace vintrel {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {}

void JsonLinesAnalytics::GameStart(std::string_view level) {
  Write({AnalyticsEvent::Kind::Start, std::string(level), false, 0});
}

void JsonLinesAnalytics::GameFinish(std::string_view level, bool completed, float score) {
  Write({AnalyticsEvent::Kind::Finish, std::string(level), completed, score});
}

// Open, append, close per event: a game sends two events a round, and nothing is lost in a buffer
// when the process is killed.
void JsonLinesAnalytics::Write(const AnalyticsEvent& event) {
  const auto error = AppendToFile(file_, AnalyticsEventJson(event) + '\n');
  if (error && !std::exchange(reportedError_, true)) {
    log_.Line("analytics: cannot write (" + *error + "); events are dropped");
  }
}

}  // namespace vintrel
