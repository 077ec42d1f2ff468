#pragma once
#include "platform/services/Analytics.h"

namespace vintrel {

// Analytics in the browser: every event becomes a `vintrel:analytics` CustomEvent on window whose
// detail is the event as an object (the fields of its JSON), so a hosting page can forward it.
// Nothing leaves the page.
class WebAnalytics final : public Analytics {
 public:
  void GameStart(std::string_view level) override;
  void GameFinish(std::string_view level, bool completed, float score) override;
};

}  // namespace vintrel
