/*
 * Turns analytics events into JSON text, and records each analytics call before passing it on with
 * the same arguments.
 */
#include "platform/services/Analytics.h"

#include "platform/engine/Json.h"

namespace vintrel {

std::string AnalyticsEventJson(const AnalyticsEvent& event) {
  std::string json = "{\"event\":";
  json += event.kind == AnalyticsEvent::Kind::Start ? "\"start\"" : "\"finish\"";
  json += ",\"level\":";
  AppendJsonString(json, event.level);
  // A start event stops at its level, so the false and 0 that GameStart stores for it never reach
  // the JSON.
  if (event.kind == AnalyticsEvent::Kind::Finish) {
    json += ",\"completed\":";
    json += event.completed ? "true" : "false";
    json += ",\"score\":";
    AppendJsonNumber(json, event.score);
  }
  json.push_back('}');
  return json;
}

void RecordingAnalytics::GameStart(std::string_view level) {
  events_.push_back({AnalyticsEvent::Kind::Start, std::string(level), false, 0});
  Forward(&Analytics::GameStart, level);
}

void RecordingAnalytics::GameFinish(std::string_view level, bool completed, float score) {
  events_.push_back({AnalyticsEvent::Kind::Finish, std::string(level), completed, score});
  Forward(&Analytics::GameFinish, level, completed, score);
}

}  // namespace vintrel
