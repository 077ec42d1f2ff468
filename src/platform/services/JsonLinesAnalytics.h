#pragma once
#include <filesystem>

#include "platform/services/Analytics.h"
#include "platform/services/Log.h"

namespace vintrel {

// The default sink: appends each event to a local file as one JSON line (AnalyticsEventJson). A
// failed write is said once on the log; later events are still tried.
class JsonLinesAnalytics final : public Analytics {
 public:
  JsonLinesAnalytics(std::filesystem::path file, Log& log);
  void GameStart(std::string_view level) override;
  void GameFinish(std::string_view level, bool completed, float score) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void Write(const AnalyticsEvent& event);

  std::filesystem::path file_;
  Log& log_;
  bool reportedError_ = false;
};

}  // namespace vintrel
