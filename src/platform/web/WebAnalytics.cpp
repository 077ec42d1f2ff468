#include "platform/web/WebAnalytics.h"

#include "platform/web/WebJs.h"

namespace vintrel {

namespace {
// The page makes the event's object itself: the score needs no float printing in the wasm.
void Dispatch(const AnalyticsEvent& event) {
  vw_analytics_event(event.level.c_str(), event.kind == AnalyticsEvent::Kind::Finish ? 1 : 0,
                     event.completed ? 1 : 0, static_cast<double>(event.score));
}
}  // namespace

void WebAnalytics::GameStart(std::string_view level) {
  Dispatch({AnalyticsEvent::Kind::Start, std::string(level)});
}

void WebAnalytics::GameFinish(std::string_view level, bool completed, float score) {
  Dispatch({AnalyticsEvent::Kind::Finish, std::string(level), completed, score});
}

}  // namespace vintrel
