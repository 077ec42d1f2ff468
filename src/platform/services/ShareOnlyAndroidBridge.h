#pragma once
#include <string>

#include "platform/services/AndroidBridge.h"

namespace vintrel {

class OsBridge;

// The Android bridge of the page that players get: the game's one intent, the text share, goes to
// the platform's share (OsBridge::Share) with the subject and text it was given; every other call
// does nothing. The full emulation (InProcessAndroidBridge) stays with the builds whose dumps
// list what it logs.
class ShareOnlyAndroidBridge final : public AndroidBridge {
 public:
  explicit ShareOnlyAndroidBridge(OsBridge& os) : os_(os) {}

  Object FindClass(std::string_view) override { return 1; }
  Object NewObject(Object) override { return 1; }
  std::string GetStaticString(Object, std::string_view field) override { return std::string(field); }
  Object CallObject(Object target, std::string_view method, std::string_view signature,
                    std::span<const Arg> args) override;
  Object CallStaticObject(Object, std::string_view, std::string_view, std::span<const Arg>) override {
    return 1;
  }
  void CallVoid(Object target, std::string_view method, std::string_view signature,
                std::span<const Arg> args) override;
  Object CurrentActivity() override { return 1; }
  void Release(Object) override {}

 private:
  OsBridge& os_;
  std::string subject_;
  std::string text_;
};

}  // namespace vintrel
