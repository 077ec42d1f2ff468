#include "platform/android/JniOsBridge.h"

#include "platform/android/JniAndroidBridge.h"
#include "platform/services/Log.h"
#include "platform/services/ShareIntent.h"
#include "platform/services/StoreLink.h"

namespace vintrel {

// Whether a store app answers is only known by trying: startActivity throws without one.
void JniOsBridge::OpenURL(std::string_view url) {
  if (bridge_.OpenLink(url)) return;
  const std::string page = StoreLinkFor(url, false);
  if (page == url) return;
  log_.Line("android: no app opens the store link; opening the store's web page");
  bridge_.OpenLink(page);
}

void JniOsBridge::Share(std::string_view subject, std::string_view text) {
  SendShareIntent(bridge_, subject, text);
}

}  // namespace vintrel
