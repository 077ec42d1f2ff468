#pragma once
#include <string_view>

#include "platform/services/OsBridge.h"

namespace vintrel {

class JniAndroidBridge;
class Log;

// The operating system on Android, through the JNI bridge: links open in an ACTION_VIEW intent,
// shares go to the share sheet.
class JniOsBridge final : public OsBridge {
 public:
  JniOsBridge(JniAndroidBridge& bridge, Log& log) : bridge_(bridge), log_(log) {}

  // The store app link falls back to the store's web page when no store app is installed.
  void OpenURL(std::string_view url) override;
  void Share(std::string_view subject, std::string_view text) override;

 private:
  JniAndroidBridge& bridge_;
  Log& log_;
};

}  // namespace vintrel
