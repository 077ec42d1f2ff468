#include "platform/android/JniOsBridge.h"

#include "platform/android/JniAndroidBridge.h"
#include "platform/services/Log.h"
#include "platform/services/ShareIntent.h"

namespace vintrel {

void JniOsBridge::OpenURL(std::string_view url) {
  if (bridge_.OpenLink(url) || url != VINTREL_MARKET_LINK) return;
  log_.Line("android: no app opens the store link; opening the store's web page");
  bridge_.OpenLink(VINTREL_WEB_LINK);
}

void JniOsBridge::Share(std::string_view subject, std::string_view text) {
  SendShareIntent(bridge_, subject, text);
}

}  // namespace vintrel
