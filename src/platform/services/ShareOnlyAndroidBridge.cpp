/*
 * Remembers the subject and text that putExtra calls carry and hands them to OsBridge::Share on
 * startActivity, so the extras must be put first.
 */
#include "platform/services/ShareOnlyAndroidBridge.h"

#include "platform/services/OsBridge.h"

namespace vintrel {

AndroidBridge::Object ShareOnlyAndroidBridge::CallObject(Object, std::string_view method, std::string_view,
                                                         std::span<const Arg> args) {
  if (method == "putExtra" && args.size() == 2) {
    const auto* key = std::get_if<std::string>(&args[0]);
    const auto* value = std::get_if<std::string>(&args[1]);
    // Keys match by constant name because GetStaticString returns the field's own name: EXTRA_TEXT
    // yields "EXTRA_TEXT".
    if (key && value && *key == "EXTRA_SUBJECT") subject_ = *value;
    if (key && value && *key == "EXTRA_TEXT") text_ = *value;
  }
  return 1;
}

void ShareOnlyAndroidBridge::CallVoid(Object, std::string_view method, std::string_view,
                                      std::span<const Arg>) {
  if (method == "startActivity") os_.Share(subject_, text_);
}

}  // namespace vintrel
