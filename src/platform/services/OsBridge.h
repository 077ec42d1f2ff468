#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ForwardingRecorder.h"

namespace vintrel {

// What the game asks of the operating system: open a link (the store page) and share a text.
class OsBridge {
 public:
  virtual ~OsBridge() = default;
  virtual void OpenURL(std::string_view url) = 0;
  virtual void Share(std::string_view subject, std::string_view text) = 0;
};

struct ShareRequest {
  std::string subject;
  std::string body;
  friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};

// Keeps every link and share (tests, the dump) and passes each on to the bridge given, if any.
class RecordingOsBridge final : public ForwardingRecorder<OsBridge> {
 public:
  using ForwardingRecorder::ForwardingRecorder;
  void OpenURL(std::string_view url) override {
    links_.emplace_back(url);
    Forward(&OsBridge::OpenURL, url);
  }
  void Share(std::string_view subject, std::string_view text) override {
    shares_.push_back({std::string(subject), std::string(text)});
    Forward(&OsBridge::Share, subject, text);
  }
  const std::vector<std::string>& links() const { return links_; }
  const std::vector<ShareRequest>& shares() const { return shares_; }

 private:
  std::vector<std::string> links_;
  std::vector<ShareRequest> shares_;
};

}  // namespace vintrel
