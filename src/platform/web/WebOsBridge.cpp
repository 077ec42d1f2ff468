#include "platform/web/WebOsBridge.h"

#include "platform/web/WebJs.h"

#include <string>

namespace vintrel {

void WebOsBridge::OpenURL(std::string_view url) {
  std::string link(url);
  // Only Android has an app for market: links.
  if (link.starts_with("market:") && vw_is_android() == 0) link = VINTREL_WEB_LINK;
  vw_open_url(link.c_str());
}

void WebOsBridge::Share(std::string_view subject, std::string_view text) {
  vw_share(std::string(subject).c_str(), std::string(text).c_str(), &notice_);
}

}  // namespace vintrel
