/*
 * Turns the game's string views into the null-terminated text that the vw_ functions take.
 */
#include "platform/web/WebOsBridge.h"

#include "platform/services/StoreLink.h"
#include "platform/web/WebJs.h"

#include <string>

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
