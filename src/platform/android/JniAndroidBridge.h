#pragma once
#include <jni.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/services/AndroidBridge.h"

namespace vintrel {

class Log;

// The Android bridge over JNI. Each handle is a global reference, deleted on Release; the local
// references a call makes live in a local frame of that call. A Java exception is cleared and
// logged and the call returns null. The bridge belongs to the thread whose JNIEnv it was given
// (the game's): a call from any other thread is refused and logged, since a JNIEnv is only valid
// on its own thread.
class JniAndroidBridge final : public AndroidBridge {
 public:
  // `activity` is the current activity (from the Android glue at start-up); the bridge keeps a
  // global reference of its own, so the caller may drop its reference afterwards.
  JniAndroidBridge(JNIEnv* env, jobject activity, Log& log);
  ~JniAndroidBridge() override;
  JniAndroidBridge(const JniAndroidBridge&) = delete;
  JniAndroidBridge& operator=(const JniAndroidBridge&) = delete;

  // Class names as in Java ("android.content.Intent").
  Object FindClass(std::string_view className) override;
  Object NewObject(Object cls) override;
  std::string GetStaticString(Object cls, std::string_view field) override;
  Object CallObject(Object target, std::string_view method, std::string_view signature,
                    std::span<const Arg> args) override;
  Object CallStaticObject(Object cls, std::string_view method, std::string_view signature,
                          std::span<const Arg> args) override;
  void CallVoid(Object target, std::string_view method, std::string_view signature,
                std::span<const Arg> args) override;
  Object CurrentActivity() override;
  void Release(Object object) override;

  // Starts an ACTION_VIEW intent of `url` from the current activity. False when that failed,
  // e.g. when no installed app handles the link.
  bool OpenLink(std::string_view url);
  // One pulse of the device's vibrator (the activity's "vibrator" system service). False where
  // there is none, or the call failed.
  bool Vibrate(int milliseconds);

  // Handles handed out and not yet released.
  std::size_t liveHandles() const { return refs_.size(); }

 private:
  enum class CallKind { Object, StaticObject, Void };

  JNIEnv* Env(std::string_view call);
  bool OnOwnerThread() const;
  bool Threw(JNIEnv* env, std::string_view call);
  void Report(std::string_view call, std::string_view problem);
  Object Keep(JNIEnv* env, std::string_view call, jobject local);
  jobject Resolve(std::string_view call, Object handle);
  jclass ResolveClass(JNIEnv* env, std::string_view call, Object handle);
  Object Invoke(CallKind kind, Object target, std::string_view method, std::string_view signature,
                std::span<const Arg> args);
  bool Arguments(JNIEnv* env, std::string_view call, jclass cls, jmethodID method, bool isStatic,
                 std::span<const Arg> args, std::span<jvalue> values);

  JavaVM* vm_ = nullptr;
  JNIEnv* env_ = nullptr;
  Log& log_;
  jobject activity_ = nullptr;
  jclass classClass_ = nullptr;
  jmethodID getParameterTypes_ = nullptr;
  jmethodID toString_ = nullptr;
  bool ready_ = false;
  std::unordered_map<Object, jobject> refs_;
  Object next_ = 0;
};

}  // namespace vintrel
