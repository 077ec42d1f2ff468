#pragma once
#include "platform/android/JniAndroidBridge.h"
#include "platform/android/JniOsBridge.h"

namespace vintrel {

class Log;

// The Android runtime as SDL2's Java glue (SDLActivity) hands it to native code: the JNIEnv of
// the game's thread and the current activity. Make it in SDL_main, on the game's thread, and
// hand android() and os() to the engine's services.
class SdlAndroidRuntime {
 public:
  explicit SdlAndroidRuntime(Log& log);

  AndroidBridge& android() { return bridge_; }
  OsBridge& os() { return os_; }

 private:
  struct HandOver;
  SdlAndroidRuntime(const HandOver& handOver, Log& log);

  JniAndroidBridge bridge_;
  JniOsBridge os_;
};

}  // namespace vintrel
