#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"

namespace vintrel::soak {

// The outward calls of a long run. Each sink counts what it got and keeps it all only when asked
// (a short run whose state is compared with a replay); otherwise memory stays flat however long
// the run is.

class TapAnalytics final : public Analytics {
 public:
  explicit TapAnalytics(bool keepAll) : keepAll_(keepAll) {}
  void GameStart(std::string_view level) override;
  void GameFinish(std::string_view level, bool completed, float score) override;
  // The events since the last call; the checker takes them after every frame.
  const std::vector<AnalyticsEvent>& TakeRecent();
  const std::vector<AnalyticsEvent>& all() const { return all_; }

 private:
  void Add(AnalyticsEvent event);
  bool keepAll_;
  std::vector<AnalyticsEvent> recent_, taken_, all_;
};

class TapOsBridge final : public OsBridge {
 public:
  explicit TapOsBridge(bool keepAll) : keepAll_(keepAll) {}
  void OpenURL(std::string_view url) override;
  void Share(std::string_view subject, std::string_view text) override;
  std::size_t linkCount() const { return linkCount_; }
  std::size_t shareCount() const { return shareCount_; }
  const std::vector<std::string>& links() const { return links_; }
  const std::vector<ShareRequest>& shares() const { return shares_; }

 private:
  bool keepAll_;
  std::size_t linkCount_ = 0, shareCount_ = 0;
  std::vector<std::string> links_;
  std::vector<ShareRequest> shares_;
};

class TapLog final : public Log {
 public:
  explicit TapLog(bool keepAll) : keepAll_(keepAll) {}
  void Line(std::string_view text) override;
  std::size_t count() const { return count_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  bool keepAll_;
  std::size_t count_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace vintrel::soak
