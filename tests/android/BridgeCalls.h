#pragma once
#include <string_view>

#include "platform/services/AndroidBridge.h"

namespace vintrel::testing {

// What the tests of both Android bridges call with (the JNI one in a desktop JVM, the in-process
// model in the unit tests): the share sheet's method descriptors and a few objects to start from.

inline constexpr std::string_view kStringToIntent = "(Ljava/lang/String;)Landroid/content/Intent;";
inline constexpr std::string_view kCreateChooser =
    "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;";
inline constexpr std::string_view kStartActivity = "(Landroid/content/Intent;)V";

// Valid objects a case may use: the Intent class, a new intent and the current activity.
struct Handles {
  AndroidBridge::Object intentClass = 0;
  AndroidBridge::Object intent = 0;
  AndroidBridge::Object activity = 0;

  static Handles Open(AndroidBridge& bridge) {
    Handles h;
    h.intentClass = bridge.FindClass("android.content.Intent");
    h.intent = bridge.NewObject(h.intentClass);
    h.activity = bridge.CurrentActivity();
    return h;
  }
  void Release(AndroidBridge& bridge) const {
    for (AndroidBridge::Object o : {activity, intent, intentClass}) bridge.Release(o);
  }
};

}  // namespace vintrel::testing
