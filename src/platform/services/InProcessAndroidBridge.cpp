/*
 * Plays the Java side of sharing with a map from numeric handles to small C++ values. A call finds
 * its target by handle, compares method name, descriptor text and arguments with the few
 * combinations it knows, and otherwise only logs the call, giving 0 or an empty string where a
 * result is due. Intents are held by shared pointer, so what setAction or putExtra writes through
 * one handle is seen through the others and through a chooser. No text reaches the OsBridge until
 * startActivity gets a chooser and Start reads its intent.
 */
#include "platform/services/InProcessAndroidBridge.h"

#include <array>
#include <utility>

#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"

namespace vintrel {

namespace {

constexpr std::string_view kIntentClass = "android.content.Intent";
constexpr std::string_view kActionSend = "android.intent.action.SEND";
constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
constexpr std::string_view kExtraText = "android.intent.extra.TEXT";
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kIntentStrings{{
    {"ACTION_SEND", kActionSend},
    {"EXTRA_SUBJECT", kExtraSubject},
    {"EXTRA_TEXT", kExtraText},
}};

// Descriptors are compared as exact text, so a caller's string must match these character for
// character.
constexpr std::string_view kStringToIntent = "(Ljava/lang/String;)Landroid/content/Intent;";
constexpr std::string_view kTwoStringsToIntent =
    "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;";
constexpr std::string_view kCreateChooser =
    "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;";
constexpr std::string_view kStartActivity = "(Landroid/content/Intent;)V";

// Null stands for both a missing argument and one of another type. The pointer leads into `args`
// and lives no longer than they do.
const std::string* StringAt(std::span<const AndroidBridge::Arg> args, std::size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

// A missing or non-object argument becomes 0, which Find never finds because Keep skips that
// number.
AndroidBridge::Object ObjectAt(std::span<const AndroidBridge::Arg> args, std::size_t i) {
  const auto* object = i < args.size() ? std::get_if<AndroidBridge::Object>(&args[i]) : nullptr;
  return object ? *object : 0;
}

// Handle 7 with method "setType" gives "#7.setType" followed by the descriptor.
std::string Call(std::uint32_t handle, std::string_view method, std::string_view signature) {
  std::string text = "#";
  text.append(std::to_string(handle)).append(".").append(method).append(signature);
  return text;
}

}  // namespace

InProcessAndroidBridge::InProcessAndroidBridge(OsBridge& os, Log& log) : os_(os), log_(log) {}

AndroidBridge::Object InProcessAndroidBridge::FindClass(std::string_view className) {
  if (className == kIntentClass) return Keep(IntentClass{});
  Unknown("FindClass", className);
  return 0;
}

// A 0 from a failed FindClass finds no value here, so the failure is logged again and passed on as
// another 0.
AndroidBridge::Object InProcessAndroidBridge::NewObject(Object cls) {
  const Value* value = Find(cls);
  if (value && std::holds_alternative<IntentClass>(*value)) return Keep(std::make_shared<Intent>());
  Unknown("NewObject", "#" + std::to_string(cls));
  return 0;
}

std::string InProcessAndroidBridge::GetStaticString(Object cls, std::string_view field) {
  const Value* value = Find(cls);
  if (value && std::holds_alternative<IntentClass>(*value)) {
    for (const auto& [name, text] : kIntentStrings) {
      if (name == field) return std::string(text);
    }
  }
  Unknown("GetStaticString", "#" + std::to_string(cls) + "." + std::string(field));
  return {};
}

AndroidBridge::Object InProcessAndroidBridge::CallObject(Object target, std::string_view method,
                                                         std::string_view signature,
                                                         std::span<const Arg> args) {
  const Value* value = Find(target);
  const auto* found = value ? std::get_if<std::shared_ptr<Intent>>(value) : nullptr;
  if (found) {
    // Copied before Keep() adds a handle: the intent is shared by both.
    const std::shared_ptr<Intent> intent = *found;
    const std::string* first = StringAt(args, 0);
    const std::string* second = StringAt(args, 1);
    if ((method == "setAction" || method == "setType") && signature == kStringToIntent && args.size() == 1 &&
        first) {
      (method == "setAction" ? intent->action : intent->type) = *first;
      return Keep(intent);  // the builder methods return the intent itself
    }
    if (method == "putExtra" && signature == kTwoStringsToIntent && args.size() == 2 && first && second) {
      // A repeated extra name replaces the earlier text.
      intent->extras.insert_or_assign(*first, *second);
      return Keep(intent);
    }
  }
  Unknown("CallObject", Call(target, method, signature));
  return 0;
}

AndroidBridge::Object InProcessAndroidBridge::CallStaticObject(Object cls, std::string_view method,
                                                               std::string_view signature,
                                                               std::span<const Arg> args) {
  const Value* value = Find(cls);
  if (value && std::holds_alternative<IntentClass>(*value) && method == "createChooser" &&
      signature == kCreateChooser && args.size() == 2) {
    // Find(0) is null, so a bad first argument ends in the log line below.
    const Value* target = Find(ObjectAt(args, 0));
    const auto* intent = target ? std::get_if<std::shared_ptr<Intent>>(target) : nullptr;
    const std::string* title = StringAt(args, 1);
    // The chooser shares ownership of the intent: the caller may release the intent's handle
    // before starting the chooser, and changes made to the intent meanwhile still count.
    if (intent && title) return Keep(std::make_shared<const Chooser>(Chooser{*intent, *title}));
  }
  Unknown("CallStaticObject", Call(cls, method, signature));
  return 0;
}

void InProcessAndroidBridge::CallVoid(Object target, std::string_view method, std::string_view signature,
                                      std::span<const Arg> args) {
  const Value* value = Find(target);
  if (value && std::holds_alternative<Activity>(*value) && method == "startActivity" &&
      signature == kStartActivity && args.size() == 1) {
    const Value* started = Find(ObjectAt(args, 0));
    // A bare intent is not started: it holds another alternative of the variant, so get_if gives
    // null and the call is logged.
    if (const auto* chooser = started ? std::get_if<std::shared_ptr<const Chooser>>(started) : nullptr) {
      Start(**chooser);
      return;
    }
  }
  Unknown("CallVoid", Call(target, method, signature));
}

// Two calls give two handles, and each needs its own Release.
AndroidBridge::Object InProcessAndroidBridge::CurrentActivity() {
  return Keep(Activity{});
}

void InProcessAndroidBridge::Release(Object object) {
  if (object == 0) return;  // releasing null is allowed, as in JNI
  // A handle that was never given out, or was already released, erases nothing and is logged.
  if (handles_.erase(object) == 0) Unknown("Release", "#" + std::to_string(object));
}

// Numbers count up from 1 and a released one is not used again before the counter wraps, so until
// then a stale handle finds nothing instead of a newer object.
AndroidBridge::Object InProcessAndroidBridge::Keep(Value value) {
  do {
    if (++next_ == 0) next_ = 1;  // 0 is null; after a wrap, skip handles still held
  } while (handles_.contains(next_));
  handles_.emplace(next_, std::move(value));
  return next_;
}

// The pointer stays good while other handles are added, since map nodes do not move, but ends when
// this handle is released.
const InProcessAndroidBridge::Value* InProcessAndroidBridge::Find(Object handle) const {
  const auto it = handles_.find(handle);
  return it == handles_.end() ? nullptr : &it->second;
}

void InProcessAndroidBridge::Unknown(std::string_view call, std::string_view detail) {
  std::string line = "android (in-process): ignored ";
  line.append(call).append(" ").append(detail);
  log_.Line(line);
}

void InProcessAndroidBridge::Start(const Chooser& chooser) {
  const Intent& intent = *chooser.target;
  if (intent.action != kActionSend || intent.type != "text/plain") {
    Unknown("startActivity", "of a chooser for " + intent.action + " " + intent.type);
    return;
  }
  // A missing extra is shared as empty text. The views point into the intent, which the chooser
  // keeps alive during the Share call.
  const auto extra = [&](std::string_view name) {
    const auto it = intent.extras.find(name);
    return it == intent.extras.end() ? std::string_view{} : std::string_view{it->second};
  };
  os_.Share(extra(kExtraSubject), extra(kExtraText));
}

}  // namespace vintrel
