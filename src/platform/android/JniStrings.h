#pragma once
#include <jni.h>

#include <string>
#include <string_view>

namespace vintrel {

// A new local String with the text of `utf8`; null with an exception pending when the JVM
// is out of memory.
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// The text of a String as UTF-8; "" for null.
std::string JavaStringToUtf8(JNIEnv* env, jstring text);

}  // namespace vintrel
