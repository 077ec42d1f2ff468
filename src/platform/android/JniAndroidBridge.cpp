/*
 * Carries out Java calls through JNI and gives callers plain numbers in place of Java references.
 * A typical call asks Env for permission, opens a local frame for its temporary references,
 * resolves handles through refs_, tests for an exception with Threw after each step that may raise
 * one, and passes a resulting object to Keep, which stores a global reference under a new handle.
 * Failures end as a log line and a zero, empty or false result. A handle holds its object until
 * Release or the destructor, so callers have to release what they get.
 */
#include "platform/android/JniAndroidBridge.h"

#include <algorithm>
#include <vector>

#include "platform/android/JniSignature.h"
#include "platform/android/JniStrings.h"
#include "platform/services/Log.h"

namespace vintrel {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Every local reference a call makes goes when the call returns, on every path out of it.
class LocalFrame {
 public:
  // PushLocalFrame returns 0 on success. On failure it leaves an OutOfMemoryError pending, so
  // users of this class go through Threw before they give up.
  LocalFrame(JNIEnv* env, std::size_t capacity)
      : env_(env), pushed_(env->PushLocalFrame(static_cast<jint>(capacity)) == 0) {}
  // Pops only what was pushed; otherwise the caller's frame would go. The null argument carries no
  // reference out, so a result that must outlive the call has to be made global first.
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  // A copy would pop the same frame a second time.
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  bool pushed() const { return pushed_; }

 private:
  JNIEnv* env_;
  bool pushed_;
};

// Room for the references of one call: its class, reflection, exception text, result, plus a
// parameter type and a String per argument.
std::size_t FrameFor(std::size_t args) {
  // A call with 3 arguments asks for 16 + 6 = 22 references.
  return 16 + 2 * args;
}

std::string Handle(AndroidBridge::Object handle) {
  return "#" + std::to_string(handle);
}

}  // namespace

JniAndroidBridge::JniAndroidBridge(JNIEnv* env, jobject activity, Log& log) : env_(env), log_(log) {
  if (env_ == nullptr || env_->GetJavaVM(&vm_) != JNI_OK) {
    // A null vm_ marks the whole bridge as unusable: Env refuses every call, and the destructor
    // returns before it touches env_.
    vm_ = nullptr;
    Report("start-up", "no JNI environment; Android calls do nothing");
    return;
  }
  // The classes found below are local references and go with this frame; only what is turned into
  // a global reference stays.
  LocalFrame frame(env_, 8);
  if (!frame.pushed()) {
    Threw(env_, "start-up");
    return;
  }
  // The global reference keeps the activity usable after the caller's own reference ends. A
  // missing activity does not stop the start-up; only calls that need one fail later.
  if (activity != nullptr) activity_ = env_->NewGlobalRef(activity);
  const jclass classClass = env_->FindClass("java/lang/Class");
  if (Threw(env_, "start-up")) return;
  const jclass methodClass = env_->FindClass("java/lang/reflect/Method");
  if (Threw(env_, "start-up")) return;
  getParameterTypes_ = env_->GetMethodID(methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
  if (Threw(env_, "start-up")) return;
  const jclass objectClass = env_->FindClass("java/lang/Object");
  if (Threw(env_, "start-up")) return;
  // Until this id is set, Threw can log only "an exception" without its text. A method id is not a
  // reference, so it needs no release and survives the frame.
  toString_ = env_->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
  if (Threw(env_, "start-up")) return;
  classClass_ = static_cast<jclass>(env_->NewGlobalRef(classClass));
  // Set last, so each early return above leaves a bridge that Env refuses to use instead of one
  // with half of its ids. NewGlobalRef gives null when memory runs out.
  ready_ = classClass_ != nullptr;
}

JniAndroidBridge::~JniAndroidBridge() {
  if (vm_ == nullptr) return;
  // env_ may be used only on its own thread, so on another one the references cannot be deleted
  // here.
  if (!OnOwnerThread()) {
    Report("shut-down", "not on the thread that owns the JNI environment; its references stay");
    return;
  }
  for (const auto& [handle, ref] : refs_) env_->DeleteGlobalRef(ref);
  // Each reference is tested by itself, because a start-up that stopped halfway can leave the
  // activity held without classClass_.
  if (activity_ != nullptr) env_->DeleteGlobalRef(activity_);
  if (classClass_ != nullptr) env_->DeleteGlobalRef(classClass_);
}

AndroidBridge::Object JniAndroidBridge::FindClass(std::string_view className) {
  const std::string call = "FindClass " + std::string(className);
  JNIEnv* env = Env(call);
  if (env == nullptr) return 0;
  LocalFrame frame(env, FrameFor(0));
  if (!frame.pushed()) {
    Threw(env, call);
    return 0;
  }
  std::string binaryName(className);
  // JNI expects slashes: android.content.Intent becomes android/content/Intent. A name already
  // written with slashes passes unchanged.
  std::replace(binaryName.begin(), binaryName.end(), '.', '/');
  const jclass cls = env->FindClass(binaryName.c_str());
  if (Threw(env, call)) return 0;
  return Keep(env, call, cls);
}

AndroidBridge::Object JniAndroidBridge::NewObject(Object cls) {
  const std::string call = "NewObject " + Handle(cls);
  JNIEnv* env = Env(call);
  if (env == nullptr) return 0;
  LocalFrame frame(env, FrameFor(0));
  if (!frame.pushed()) {
    Threw(env, call);
    return 0;
  }
  const jclass type = ResolveClass(env, call, cls);
  if (type == nullptr) return 0;
  // Only a constructor without arguments can be used; a class that lacks one raises
  // NoSuchMethodError, and the caller gets 0.
  const jmethodID constructor = env->GetMethodID(type, "<init>", "()V");
  if (Threw(env, call)) return 0;
  const jobject object = env->NewObject(type, constructor);
  if (Threw(env, call)) return 0;
  return Keep(env, call, object);
}

std::string JniAndroidBridge::GetStaticString(Object cls, std::string_view field) {
  const std::string name(field);
  const std::string call = "GetStaticString " + Handle(cls) + "." + name;
  JNIEnv* env = Env(call);
  if (env == nullptr) return {};
  LocalFrame frame(env, FrameFor(0));
  if (!frame.pushed()) {
    Threw(env, call);
    return {};
  }
  const jclass type = ResolveClass(env, call, cls);
  if (type == nullptr) return {};
  const jfieldID id = env->GetStaticFieldID(type, name.c_str(), "Ljava/lang/String;");
  if (Threw(env, call)) return {};
  const jobject value = env->GetStaticObjectField(type, id);  // may run the class's initializer
  if (Threw(env, call)) return {};
  // A null field is logged but does not end the call as an exception does.
  if (value == nullptr) Report(call, "is null");
  return JavaStringToUtf8(env, static_cast<jstring>(value));
}

AndroidBridge::Object JniAndroidBridge::CallObject(Object target, std::string_view method,
                                                   std::string_view signature, std::span<const Arg> args) {
  return Invoke(CallKind::Object, target, method, signature, args);
}

AndroidBridge::Object JniAndroidBridge::CallStaticObject(Object cls, std::string_view method,
                                                         std::string_view signature,
                                                         std::span<const Arg> args) {
  return Invoke(CallKind::StaticObject, cls, method, signature, args);
}

void JniAndroidBridge::CallVoid(Object target, std::string_view method, std::string_view signature,
                                std::span<const Arg> args) {
  // A void call leaves a null result, which Keep turns into 0, so there is no handle to release.
  Invoke(CallKind::Void, target, method, signature, args);
}

AndroidBridge::Object JniAndroidBridge::CurrentActivity() {
  JNIEnv* env = Env("CurrentActivity");
  if (env == nullptr) return 0;
  if (activity_ == nullptr) {
    Report("CurrentActivity", "the Android glue handed over no activity");
    return 0;
  }
  // Each call makes a new global reference with its own handle, so a caller can release it without
  // touching activity_.
  return Keep(env, "CurrentActivity", activity_);
}

void JniAndroidBridge::Release(Object object) {
  if (object == 0) return;  // releasing null is allowed, as in JNI
  const std::string call = "Release " + Handle(object);
  JNIEnv* env = Env(call);
  if (env == nullptr) return;
  const auto it = refs_.find(object);
  if (it == refs_.end()) {
    Report(call, "unknown handle");
    return;
  }
  env->DeleteGlobalRef(it->second);
  // The entry goes together with its reference, so releasing the same handle again finds nothing
  // and is logged instead of deleting the reference twice.
  refs_.erase(it);
}

bool JniAndroidBridge::OpenLink(std::string_view url) {
  const std::string call = "OpenLink " + std::string(url);
  JNIEnv* env = Env(call);
  if (env == nullptr) return false;
  if (activity_ == nullptr) {
    Report(call, "the Android glue handed over no activity");
    return false;
  }
  LocalFrame frame(env, FrameFor(2));
  // Needed after each step that may throw: while an exception is pending, most JNI functions must
  // not be called, and the step's result is not usable.
  const auto failed = [&] { return Threw(env, call); };
  if (!frame.pushed()) {
    failed();
    return false;
  }

  // new Intent(Intent.ACTION_VIEW, Uri.parse(url)), started from the activity.
  const jclass uriClass = env->FindClass("android/net/Uri");
  if (failed()) return false;
  const jmethodID parse = env->GetStaticMethodID(uriClass, "parse", "(Ljava/lang/String;)Landroid/net/Uri;");
  if (failed()) return false;
  const jstring text = NewJavaString(env, url);
  if (failed()) return false;
  const jobject uri = env->CallStaticObjectMethod(uriClass, parse, text);
  if (failed()) return false;
  const jclass intentClass = env->FindClass("android/content/Intent");
  if (failed()) return false;
  const jfieldID viewField = env->GetStaticFieldID(intentClass, "ACTION_VIEW", "Ljava/lang/String;");
  if (failed()) return false;
  const jobject view = env->GetStaticObjectField(intentClass, viewField);
  if (failed()) return false;
  const jmethodID constructor =
      env->GetMethodID(intentClass, "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V");
  if (failed()) return false;
  const jobject intent = env->NewObject(intentClass, constructor, view, uri);
  if (failed()) return false;
  // Taking the class from the activity object saves looking it up by name.
  const jmethodID start =
      env->GetMethodID(env->GetObjectClass(activity_), "startActivity", "(Landroid/content/Intent;)V");
  if (failed()) return false;
  env->CallVoidMethod(activity_, start, intent);
  // startActivity throws ActivityNotFoundException when no app can open the link; that ends as a
  // log line and false.
  return !failed();
}

bool JniAndroidBridge::Vibrate(int milliseconds) {
  const std::string call = "Vibrate " + std::to_string(milliseconds);
  JNIEnv* env = Env(call);
  if (env == nullptr) return false;
  if (activity_ == nullptr) {
    Report(call, "the Android glue handed over no activity");
    return false;
  }
  LocalFrame frame(env, FrameFor(1));
  const auto failed = [&] { return Threw(env, call); };
  if (!frame.pushed()) {
    failed();
    return false;
  }

  // ((Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE)).vibrate(ms)
  const jmethodID getService = env->GetMethodID(env->GetObjectClass(activity_), "getSystemService",
                                                "(Ljava/lang/String;)Ljava/lang/Object;");
  if (failed()) return false;
  // This is the value of Context.VIBRATOR_SERVICE, so the field itself need not be read through
  // JNI.
  const jstring name = NewJavaString(env, "vibrator");
  if (failed()) return false;
  const jobject service = env->CallObjectMethod(activity_, getService, name);
  if (failed()) return false;
  const jclass vibratorClass = env->FindClass("android/os/Vibrator");
  if (failed()) return false;
  // IsInstanceOf is true for a null reference, so null needs its own test. The type test matters
  // because the method id below is valid only for a Vibrator.
  if (service == nullptr || !env->IsInstanceOf(service, vibratorClass)) {
    Report(call, "the device has no vibrator");
    return false;
  }
  const jmethodID vibrate = env->GetMethodID(vibratorClass, "vibrate", "(J)V");
  if (failed()) return false;
  // The arguments are variadic and are read by the J in the signature, so the int has to be
  // widened to a jlong before it is passed.
  env->CallVoidMethod(service, vibrate, static_cast<jlong>(milliseconds));
  return !failed();
}

// The gate that calls pass before they use JNI. The order counts: the thread test goes through
// vm_, so a null vm_ has to be ruled out first.
JNIEnv* JniAndroidBridge::Env(std::string_view call) {
  if (vm_ == nullptr) {
    Report(call, "no JNI environment");
    return nullptr;
  }
  if (!OnOwnerThread()) {
    Report(call, "refused: not on the thread that owns the JNI environment");
    return nullptr;
  }
  if (!ready_) {
    Report(call, "the bridge did not start");
    return nullptr;
  }
  return env_;
}

bool JniAndroidBridge::OnOwnerThread() const {
  // Each attached thread has its own JNIEnv; an unattached one has none.
  JNIEnv* current = nullptr;
  // GetEnv fails on an unattached thread, and the comparison also turns away a thread that is
  // attached but does not own env_. Needs a vm_ that is not null.
  return vm_->GetEnv(reinterpret_cast<void**>(&current), kJniVersion) == JNI_OK && current == env_;
}

// Takes a pending Java exception, clears it and logs it under the name of the call. True means
// that the step before it failed and its result must not be used.
bool JniAndroidBridge::Threw(JNIEnv* env, std::string_view call) {
  if (!env->ExceptionCheck()) return false;
  const jthrowable error = env->ExceptionOccurred();
  // Has to come before toString, because Java code must not be called with an exception pending.
  env->ExceptionClear();
  std::string what = "an exception";
  if (error != nullptr && toString_ != nullptr) {
    const auto text = static_cast<jstring>(env->CallObjectMethod(error, toString_));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();  // toString itself threw; the first exception is what counts
    } else if (text != nullptr) {
      what = JavaStringToUtf8(env, text);
      // Deleted by hand because this can run without a frame of its own, as after a failed
      // PushLocalFrame.
      env->DeleteLocalRef(text);
    }
  }
  if (error != nullptr) env->DeleteLocalRef(error);
  Report(call, "threw " + what);
  return true;
}

// Gives every message one form, such as "android: Release #7: unknown handle".
void JniAndroidBridge::Report(std::string_view call, std::string_view problem) {
  std::string line = "android: ";
  line.append(call).append(": ").append(problem);
  log_.Line(line);
}

// Moves a result out of the local frame: the global reference survives the frame's end, and the
// caller sees only its number. A null object needs no entry and becomes 0.
AndroidBridge::Object JniAndroidBridge::Keep(JNIEnv* env, std::string_view call, jobject local) {
  if (local == nullptr) return 0;
  const jobject global = env->NewGlobalRef(local);
  if (global == nullptr) {
    // Running out may or may not leave an exception, so the plain message is written only when
    // Threw has not logged one.
    if (!Threw(env, call)) Report(call, "out of global references");
    return 0;
  }
  do {
    if (++next_ == 0) next_ = 1;  // 0 is null; after a wrap, skip handles still held
  } while (refs_.contains(next_));
  refs_.emplace(next_, global);
  return next_;
}

// Lends the stored global reference without making a new one, so callers must not delete it, and
// it lasts only until the handle is released.
jobject JniAndroidBridge::Resolve(std::string_view call, Object handle) {
  if (handle == 0) {
    Report(call, "null target");
    return nullptr;
  }
  const auto it = refs_.find(handle);
  if (it == refs_.end()) {
    Report(call, "unknown handle");
    return nullptr;
  }
  return it->second;
}

jclass JniAndroidBridge::ResolveClass(JNIEnv* env, std::string_view call, Object handle) {
  const jobject object = Resolve(call, handle);
  if (object == nullptr) return nullptr;
  // A handle can stand for any object and the cast below checks nothing, while the JNI calls that
  // follow need a real java.lang.Class.
  if (!env->IsInstanceOf(object, classClass_)) {
    Report(call, "not a class");
    return nullptr;
  }
  return static_cast<jclass>(object);
}

// The shared body of CallObject, CallStaticObject and CallVoid. The descriptor is checked first,
// without touching Java objects; then target, method and arguments are resolved, and Java runs
// only when all of them fit.
AndroidBridge::Object JniAndroidBridge::Invoke(CallKind kind, Object target, std::string_view method,
                                               std::string_view signature, std::span<const Arg> args) {
  const bool isStatic = kind == CallKind::StaticObject;
  const std::string name(method);
  const std::string descriptor(signature);
  const std::string call = std::string(kind == CallKind::Object         ? "CallObject "
                                       : kind == CallKind::StaticObject ? "CallStaticObject "
                                                                        : "CallVoid ") +
                           Handle(target) + " " + name + descriptor;
  JNIEnv* env = Env(call);
  if (env == nullptr) return 0;

  // Checked here because the JVM trusts the argument array blindly.
  const std::optional<MethodSignature> parsed = ParseMethodSignature(signature);
  if (!parsed) {
    Report(call, "not a method descriptor");
    return 0;
  }
  // The kind decides which JNI function runs below, so the descriptor has to agree with it:
  // CallObjectMethodA on a method that returns an int would take the number for a reference.
  if (kind == CallKind::Void ? parsed->result != "V" : !IsReferenceType(parsed->result)) {
    Report(call, kind == CallKind::Void ? "does not return void" : "does not return an object");
    return 0;
  }
  if (parsed->parameters.size() != args.size()) {
    Report(call, "takes " + std::to_string(parsed->parameters.size()) + " arguments, given " +
                     std::to_string(args.size()));
    return 0;
  }
  // Arguments handles just strings and handles and fills only the reference member of each jvalue,
  // so a descriptor such as (I)V is turned away here.
  if (!std::all_of(parsed->parameters.begin(), parsed->parameters.end(), IsReferenceType)) {
    Report(call, "only String and object arguments are supported");
    return 0;
  }

  LocalFrame frame(env, FrameFor(args.size()));
  if (!frame.pushed()) {
    Threw(env, call);
    return 0;
  }
  const jobject self = isStatic ? ResolveClass(env, call, target) : Resolve(call, target);
  if (self == nullptr) return 0;
  // An instance method is looked up on the object's runtime class, which also finds inherited
  // methods without the caller naming a class.
  const jclass cls = isStatic ? static_cast<jclass>(self) : env->GetObjectClass(self);
  const jmethodID id = isStatic ? env->GetStaticMethodID(cls, name.c_str(), descriptor.c_str())
                                : env->GetMethodID(cls, name.c_str(), descriptor.c_str());
  if (Threw(env, call)) return 0;
  // Sized up front, because Arguments writes by index and does not grow it.
  std::vector<jvalue> values(args.size());
  if (!Arguments(env, call, cls, id, isStatic, args, values)) return 0;

  jobject result = nullptr;
  switch (kind) {
    case CallKind::Object:
      result = env->CallObjectMethodA(self, id, values.data());
      break;
    case CallKind::StaticObject:
      result = env->CallStaticObjectMethodA(cls, id, values.data());
      break;
    case CallKind::Void:
      env->CallVoidMethodA(self, id, values.data());
      break;
  }
  // After an exception the result is undefined, so the test has to come before Keep looks at it.
  if (Threw(env, call)) return 0;
  return Keep(env, call, result);
}

// Fills values from args and compares each with the class the method declares for that position.
// Needs at least as many values as args; after false they may be half filled and must not be
// passed on.
bool JniAndroidBridge::Arguments(JNIEnv* env, std::string_view call, jclass cls, jmethodID method,
                                 bool isStatic, std::span<const Arg> args, std::span<jvalue> values) {
  if (args.empty()) return true;
  // The method's own parameter classes, resolved by its class loader, not by FindClass.
  const jobject reflected = env->ToReflectedMethod(cls, method, isStatic ? JNI_TRUE : JNI_FALSE);
  if (Threw(env, call)) return false;
  const auto types = static_cast<jobjectArray>(env->CallObjectMethod(reflected, getParameterTypes_));
  if (Threw(env, call)) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The index stays in range: the method was found by the same descriptor whose parameter count
    // Invoke has matched against args.
    const auto type = static_cast<jclass>(env->GetObjectArrayElement(types, static_cast<jsize>(i)));
    if (Threw(env, call)) return false;
    // Stays null for handle 0, which is how a caller passes a Java null.
    jobject value = nullptr;
    if (const auto* text = std::get_if<std::string>(&args[i])) {
      value = NewJavaString(env, *text);
      if (Threw(env, call)) return false;
    } else if (const Object handle = std::get<Object>(args[i]); handle != 0) {
      const auto it = refs_.find(handle);
      if (it == refs_.end()) {
        Report(call, "argument " + std::to_string(i + 1) + " is an unknown handle");
        return false;
      }
      value = it->second;
    }
    // Null fits any reference parameter. Otherwise a String given where the method declares an
    // Intent is refused here, before the call.
    if (value != nullptr && !env->IsInstanceOf(value, type)) {
      Report(call, "argument " + std::to_string(i + 1) + " does not fit its parameter");
      return false;
    }
    // A new string belongs to the local frame that Invoke opened and so lasts through the call; an
    // object from a handle is only borrowed from refs_.
    values[i].l = value;
  }
  return true;
}

}  // namespace vintrel
