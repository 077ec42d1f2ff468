#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/AndroidBridge.h"

namespace vintrel {

class Log;
class OsBridge;

// The Android bridge where there is no Android runtime (desktop, web, the driver). It models just
// the Java objects of the share sheet: android.content.Intent with its ACTION_SEND and EXTRA_*
// constants, intents, choosers and the current activity. Starting a chooser of a text/plain
// ACTION_SEND intent becomes OsBridge::Share; any other call is logged and does nothing.
class InProcessAndroidBridge final : public AndroidBridge {
 public:
  InProcessAndroidBridge(OsBridge& os, Log& log);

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

  // Handles handed out and not yet released.
  std::size_t liveHandles() const { return handles_.size(); }

 private:
  struct IntentClass {};
  struct Activity {};
  struct Intent {
    std::string action;
    std::string type;
    std::map<std::string, std::string, std::less<>> extras;
  };
  struct Chooser {
    std::shared_ptr<const Intent> target;
    std::string title;
  };
  // Java objects are shared: setAction returns the intent itself, a chooser refers to its intent.
  using Value = std::variant<IntentClass, Activity, std::shared_ptr<Intent>, std::shared_ptr<const Chooser>>;

  Object Keep(Value value);
  const Value* Find(Object handle) const;
  void Unknown(std::string_view call, std::string_view detail);
  void Start(const Chooser& chooser);

  OsBridge& os_;
  Log& log_;
  std::map<Object, Value> handles_;
  Object next_ = 0;
};

}  // namespace vintrel
