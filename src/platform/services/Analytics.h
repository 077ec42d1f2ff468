#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ForwardingRecorder.h"

namespace vintrel {

// The publisher's analytics calls. Nothing leaves the machine: the sinks are local.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void GameStart(std::string_view level) = 0;
  virtual void GameFinish(std::string_view level, bool completed, float score) = 0;
};

struct AnalyticsEvent {
  enum class Kind { Start, Finish };
  Kind kind = Kind::Start;
  std::string level;
  bool completed = false;  // finish only
  float score = 0;         // finish only
  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// One event as a JSON object on one line, e.g.
// {"event":"finish","level":"Grid 3","completed":true,"score":5}.
std::string AnalyticsEventJson(const AnalyticsEvent& event);

// Keeps every event (tests, the dump) and passes each on to the analytics given, if any.
class RecordingAnalytics final : public ForwardingRecorder<Analytics> {
 public:
  using ForwardingRecorder::ForwardingRecorder;
  void GameStart(std::string_view level) override;
  void GameFinish(std::string_view level, bool completed, float score) override;
  const std::vector<AnalyticsEvent>& events() const { return events_; }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace vintrel
