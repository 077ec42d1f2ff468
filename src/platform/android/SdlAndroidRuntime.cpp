#include "platform/android/SdlAndroidRuntime.h"

#include <SDL.h>
#include <SDL_system.h>

namespace vintrel {

// SDL's JNIEnv (attached to this thread) and a local reference to the activity, dropped once
// the bridge holds its own.
struct SdlAndroidRuntime::HandOver {
  JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
  HandOver() = default;
  HandOver(const HandOver&) = delete;
  HandOver& operator=(const HandOver&) = delete;
  ~HandOver() {
    if (env != nullptr && activity != nullptr) env->DeleteLocalRef(activity);
  }
};

SdlAndroidRuntime::SdlAndroidRuntime(Log& log) : SdlAndroidRuntime(HandOver{}, log) {}

SdlAndroidRuntime::SdlAndroidRuntime(const HandOver& handOver, Log& log)
    : bridge_(handOver.env, handOver.activity, log), os_(bridge_, log) {}

}  // namespace vintrel
