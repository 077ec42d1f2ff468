/*
 * Copies text between Java strings and UTF-8, with UTF-16 as the step between.
 */
#include "platform/android/JniStrings.h"

#include <cstddef>
#include <vector>

#include "platform/android/Utf16.h"

namespace vintrel {

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
  const std::u16string text = Utf8ToUtf16(utf8);
  // jchar and char16_t are distinct types, so the units are copied over, not the pointer cast.
  const std::vector<jchar> chars(text.begin(), text.end());
  const jchar none = 0;  // NewString wants a valid pointer even for ""
  return env->NewString(chars.empty() ? &none : chars.data(), static_cast<jsize>(chars.size()));
}

std::string JavaStringToUtf8(JNIEnv* env, jstring text) {
  if (text == nullptr) return {};
  const jsize length = env->GetStringLength(text);
  std::vector<jchar> chars(static_cast<std::size_t>(length));
  // Copies into our own buffer, so no string characters need releasing afterwards.
  if (length > 0) env->GetStringRegion(text, 0, length, chars.data());
  return Utf16ToUtf8(std::u16string(chars.begin(), chars.end()));
}

}  // namespace vintrel
