/*
 * Every outward call is counted or queued, and kept for good only under keepAll_. Analytics events
 * pass through a queue that the caller drains, so it stays small only while someone takes them
 * regularly.
 */
#include "Sinks.h"

#include <utility>

namespace vintrel::soak {

void TapAnalytics::Add(AnalyticsEvent event) {
  // Copies before the next line moves the event away.
  if (keepAll_) all_.push_back(event);
  recent_.push_back(std::move(event));
}

void TapAnalytics::GameStart(std::string_view level) {
  Add({AnalyticsEvent::Kind::Start, std::string(level), false, 0});
}

void TapAnalytics::GameFinish(std::string_view level, bool completed, float score) {
  Add({AnalyticsEvent::Kind::Finish, std::string(level), completed, score});
}

const std::vector<AnalyticsEvent>& TapAnalytics::TakeRecent() {
  // Two buffers swapped back and forth: no allocation once both have grown to a frame's worth.
  taken_.clear();
  // The returned events last only until the next call, which clears them.
  taken_.swap(recent_);
  return taken_;
}

void TapOsBridge::OpenURL(std::string_view url) {
  ++linkCount_;
  if (keepAll_) links_.emplace_back(url);
}

void TapOsBridge::Share(std::string_view subject, std::string_view text) {
  ++shareCount_;
  if (keepAll_) shares_.push_back({std::string(subject), std::string(text)});
}

void TapLog::Line(std::string_view text) {
  ++count_;
  if (keepAll_) lines_.emplace_back(text);
}

}  // namespace vintrel::soak
