#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vintrel {

// The few calls the game makes into the Android runtime: look up a class, create an object, read a
// static String field, call methods, get the current activity. Java values stay on the bridge's
// side behind handles; 0 is null. Signatures are JNI method descriptors.
class AndroidBridge {
 public:
  using Object = std::uint32_t;
  using Arg = std::variant<std::string, Object>;

  virtual ~AndroidBridge() = default;
  virtual Object FindClass(std::string_view className) = 0;
  // A new object of the class through its constructor without arguments.
  virtual Object NewObject(Object cls) = 0;
  virtual std::string GetStaticString(Object cls, std::string_view field) = 0;
  virtual Object CallObject(Object target, std::string_view method, std::string_view signature,
                            std::span<const Arg> args) = 0;
  virtual Object CallStaticObject(Object cls, std::string_view method, std::string_view signature,
                                  std::span<const Arg> args) = 0;
  virtual void CallVoid(Object target, std::string_view method, std::string_view signature,
                        std::span<const Arg> args) = 0;
  virtual Object CurrentActivity() = 0;
  // Drops a handle; the bridge frees what it holds for it.
  virtual void Release(Object object) = 0;
};

}  // namespace vintrel
