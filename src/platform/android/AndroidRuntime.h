#pragma once
#include <jni.h>

#include "platform/android/JniAndroidBridge.h"
#include "platform/android/JniOsBridge.h"

namespace vintrel {

class Log;

// The game's Android services over one JNI bridge. The Android main builds it on the game's
// thread from what SDL2's Java glue (SDLActivity) hands over: SDL_AndroidGetJNIEnv() and
// SDL_AndroidGetActivity(). The activity reference stays the caller's.
class AndroidRuntime {
 public:
  AndroidRuntime(JNIEnv* env, jobject activity, Log& log) : bridge_(env, activity, log), os_(bridge_, log) {}
  AndroidRuntime(const AndroidRuntime&) = delete;
  AndroidRuntime& operator=(const AndroidRuntime&) = delete;

  // For Services::android and Services::os.
  AndroidBridge& android() { return bridge_; }
  OsBridge& os() { return os_; }

 private:
  JniAndroidBridge bridge_;
  JniOsBridge os_;
};

}  // namespace vintrel
