/*
 * Builds an event from each call and passes its JSON to the page at once, with nothing queued. The
 * level is copied into the event.
 */
#include "platform/web/WebAnalytics.h"

#include "platform/web/WebJs.h"

namespace vintrel {

namespace {
void Dispatch(const AnalyticsEvent& event) {
  vw_analytics_event(AnalyticsEventJson(event).c_str());
}
}  // namespace

void WebAnalytics::GameStart(std::string_view level) {
  Dispatch({AnalyticsEvent::Kind::Start, std::string(level)});
}

void WebAnalytics::GameFinish(std::string_view level, bool completed, float score) {
  Dispatch({AnalyticsEvent::Kind::Finish, std::string(level), completed, score});
}

}  // namespace vintrel
