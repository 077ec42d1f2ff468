/*
 * Builds and starts the share sheet as a chain of JNI-style calls on the bridge. The class handle
 * comes first because the intent, the constants and the chooser are all made from it. The intent
 * is then filled, wrapped in a chooser and started, and the handles are released last.
 */
#include "platform/services/ShareIntent.h"

#include <array>
#include <string>

#include "platform/services/AndroidBridge.h"

namespace vintrel {

namespace {
constexpr std::string_view kIntent = "Landroid/content/Intent;";
}

void SendShareIntent(AndroidBridge& bridge, std::string_view subject, std::string_view body) {
  using Arg = AndroidBridge::Arg;
  // Joined to its parameters this gives, for setAction,
  // "(Ljava/lang/String;)Landroid/content/Intent;", the text InProcessAndroidBridge compares with.
  const std::string intentSig(kIntent);
  const AndroidBridge::Object intentClass = bridge.FindClass("android.content.Intent");
  const AndroidBridge::Object intent = bridge.NewObject(intentClass);

  const std::array<Arg, 1> action{bridge.GetStaticString(intentClass, "ACTION_SEND")};
  // The builder call returns one more handle to the same intent; it is released at once, and
  // `intent` stays in use.
  bridge.Release(bridge.CallObject(intent, "setAction", "(Ljava/lang/String;)" + intentSig, action));
  const std::array<Arg, 1> type{std::string("text/plain")};
  bridge.Release(bridge.CallObject(intent, "setType", "(Ljava/lang/String;)" + intentSig, type));
  const std::string putExtraSig = "(Ljava/lang/String;Ljava/lang/String;)" + intentSig;
  const std::array<Arg, 2> subjectExtra{bridge.GetStaticString(intentClass, "EXTRA_SUBJECT"),
                                        std::string(subject)};
  bridge.Release(bridge.CallObject(intent, "putExtra", putExtraSig, subjectExtra));
  const std::array<Arg, 2> textExtra{bridge.GetStaticString(intentClass, "EXTRA_TEXT"), std::string(body)};
  bridge.Release(bridge.CallObject(intent, "putExtra", putExtraSig, textExtra));

  const AndroidBridge::Object activity = bridge.CurrentActivity();
  const std::array<Arg, 2> chooserArgs{intent, std::string("Share Via")};
  const AndroidBridge::Object chooser = bridge.CallStaticObject(
      intentClass, "createChooser", "(" + intentSig + "Ljava/lang/CharSequence;)" + intentSig, chooserArgs);
  const std::array<Arg, 1> startArgs{chooser};
  bridge.CallVoid(activity, "startActivity", "(" + intentSig + ")V", startArgs);

  // A step that failed left 0 here, which Release accepts as null in InProcessAndroidBridge.
  for (AndroidBridge::Object o : {chooser, activity, intent, intentClass}) bridge.Release(o);
}

}  // namespace vintrel
