#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/OsBridge.h"

namespace vintrel {

class Log;
class Notice;

// The desktop's links and sharing. There is no store app on a desktop, so the store app's link
// opens the store's web page in the browser; sharing copies "subject body" (one line, a space
// between) to the clipboard. Either says what happened in a short notice, as neither call can
// tell whether the user saw anything. A RecordingOsBridge in front keeps the calls for the dump.
class DesktopOs final : public OsBridge {
 public:
  // What the bridge asks of the system; SDL_OpenURL and SDL_SetClipboardText unless a test
  // gives its own. Each returns 0 on success, as SDL does.
  struct System {
    std::function<int(const char* url)> openUrl;
    std::function<int(const char* text)> setClipboard;
  };
  static System SdlSystem();

  DesktopOs(Notice& notice, Log& log, System system = SdlSystem());

  void OpenURL(std::string_view url) override;
  void Share(std::string_view subject, std::string_view text) override;

 private:
  Notice& notice_;
  Log& log_;
  System system_;
};

// What sharing puts on the clipboard.
std::string ShareText(std::string_view subject, std::string_view text);

}  // namespace vintrel
