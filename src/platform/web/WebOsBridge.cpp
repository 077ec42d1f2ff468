#include "platform/web/WebOsBridge.h"

#include <string>

#include "platform/loop/Notice.h"
#include "platform/services/StoreLink.h"
#include "platform/web/Export.h"
#include "platform/web/WebJs.h"

namespace vintrel {

void WebOsBridge::OpenURL(std::string_view url) {
  // Only Android has a store app.
  vw_open_url(StoreLinkFor(url, vw_is_android() != 0).c_str());
}

void WebOsBridge::Share(std::string_view subject, std::string_view text) {
  // The temporary copies live until the call returns.
  vw_share(std::string(subject).c_str(), std::string(text).c_str(), &notice_);
}

}  // namespace vintrel

// The clipboard answers after the share call has returned.
extern "C" VINTREL_WEB_EXPORT void vintrel_web_copied(vintrel::Notice* notice, int copied) {
  notice->Show(copied != 0 ? "Link copied" : "Could not copy the link");
}
