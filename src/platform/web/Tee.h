/*
 * Forwards each analytics or system call, arguments unchanged, to two implementations of the same
 * interface, so callers deal with a single service. The calls run one after the other, the first
 * service finishing before the second starts.
 */
#pragma once
#include "platform/services/Analytics.h"
#include "platform/services/OsBridge.h"

namespace vintrel {

// Hands every call to two services: a recording one, which the state dump reads, and the
// browser's own.
class TeeAnalytics final : public Analytics {
 public:
  // Only references are kept: both services must outlive this object.
  TeeAnalytics(Analytics& first, Analytics& second) : first_(first), second_(second) {}
  void GameStart(std::string_view level) override {
    first_.GameStart(level);
    second_.GameStart(level);
  }
  void GameFinish(std::string_view level, bool completed, float score) override {
    first_.GameFinish(level, completed, score);
    second_.GameFinish(level, completed, score);
  }

 private:
  Analytics& first_;
  Analytics& second_;
};

class TeeOsBridge final : public OsBridge {
 public:
  TeeOsBridge(OsBridge& first, OsBridge& second) : first_(first), second_(second) {}
  void OpenURL(std::string_view url) override {
    first_.OpenURL(url);
    second_.OpenURL(url);
  }
  // Both services get the share, so whatever each does for it happens twice if both act on it.
  void Share(std::string_view subject, std::string_view text) override {
    first_.Share(subject, text);
    second_.Share(subject, text);
  }

 private:
  OsBridge& first_;
  OsBridge& second_;
};

}  // namespace vintrel
