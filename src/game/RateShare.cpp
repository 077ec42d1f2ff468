#include "game/RateShare.h"

#include "platform/engine/Engine.h"
#include "platform/services/OsBridge.h"
#include "platform/services/ShareIntent.h"

namespace vintrel {

// The store app's page; where there is no store app the platform's bridge opens the web page.
void RateShare::RateUs() {
  services().os.OpenURL(kStoreAppLink);
}

void RateShare::OnAndroidTextSharingClick() {
  StartCoroutine(ShareAndroidText());
}

Routine RateShare::ShareAndroidText() {
  co_await EndOfFrame{};
  if (AndroidBridge* bridge = services().android) SendShareIntent(*bridge, subject, body);
}

}  // namespace vintrel
