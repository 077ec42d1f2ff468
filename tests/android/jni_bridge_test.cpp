// The JNI bridge against the stand-in Android classes: handles, exceptions, bad calls, threads.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BridgeCalls.h"
#include "JniFixture.h"
#include "platform/android/JniStrings.h"
#include "platform/services/ShareIntent.h"

namespace vintrel::testing {
namespace {

using Object = AndroidBridge::Object;
using Arg = AndroidBridge::Arg;

constexpr std::string_view kParse = "(Ljava/lang/String;)Landroid/net/Uri;";

using JniBridgeTest = JniFixture;

// Checks the subject in two ways: read back as a C++ string, and by Java's own count. The first
// alone would miss a wrong conversion that the way back happens to undo.
TEST_F(JniBridgeTest, ShareRoutineKeepsTextOutsideTheBasicPlaneIntact) {
  const std::string subject = "Vintrel \xF0\x9F\x98\x80 \xC3\xBC";  // "Vintrel 😀 ü"
  SendShareIntent(*bridge, subject, "body");

  ASSERT_EQ(StartedCount(), 1);
  // The activity is asked to start a chooser; the intent that carries the extras is the chooser's
  // target.
  const jobject send = ChooserTarget(Started(0));
  EXPECT_EQ(Read(send).subject, subject);
  // Java sees one surrogate pair for the emoji, not the bytes of modified UTF-8.
  jvalue key;
  key.l = NewJavaString(env, "android.intent.extra.SUBJECT");
  const jobject javaSubject =
      CallObject(send, "getStringExtra", "(Ljava/lang/String;)Ljava/lang/String;", {key});
  // Java counts UTF-16 units: 8 for "Vintrel " with its space, 2 for the emoji, 1 for the next
  // space and 1 for the ü, so 12. Index 8 is therefore the first half of the emoji's pair, and
  // codePointAt joins both halves to 0x1F600.
  EXPECT_EQ(CallInt(javaSubject, "length", "()I"), 12);
  jvalue at;
  at.i = 8;
  EXPECT_EQ(CallInt(javaSubject, "codePointAt", "(I)I", {at}), 0x1F600);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(JniBridgeTest, JavaExceptionIsClearedAndLoggedAndTheNextCallWorks) {
  const Object uri = bridge->FindClass("android.net.Uri");
  ASSERT_NE(uri, 0u);
  // As an argument, handle 0 is Java's null and not an unknown handle, so the call gets through to
  // Uri.parse and the exception comes from Java.
  const std::array<Arg, 1> nullText{Object{0}};
  EXPECT_EQ(bridge->CallStaticObject(uri, "parse", kParse, nullText), 0u);  // Uri.parse(null) throws

  EXPECT_FALSE(env->ExceptionCheck());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("threw java.lang.NullPointerException: uriString"), std::string::npos)
      << log.lines()[0];

  const std::array<Arg, 1> text{std::string("market://details?id=x")};
  const Object parsed = bridge->CallStaticObject(uri, "parse", kParse, text);
  EXPECT_NE(parsed, 0u);
  SendShareIntent(*bridge, "s", "t");
  EXPECT_EQ(StartedCount(), 1);
  // Still the one line from the failed parse: the later parse and the share log nothing when they
  // succeed.
  EXPECT_EQ(log.lines().size(), 1u);

  // The class and the parsed Uri each hold a handle that the caller must release; the count of 0
  // below also shows that the share released its own.
  for (Object o : {parsed, uri}) bridge->Release(o);
  EXPECT_EQ(bridge->liveHandles(), 0u);
}

// One misuse of the bridge. The call gets a new bridge with open handles and returns 0 when it was
// refused. It must log exactly one line and release whatever handles it opens itself, since the
// loop checks both.
struct BadCall {
  const char* name;
  const char* logged;  // a part of the one log line
  std::function<Object(JniAndroidBridge&, const Handles&)> call;
};

// Takes a vector so that a case can write its arguments as a braced list of any length, even an
// empty one.
Object Call(JniAndroidBridge& b, Object target, std::string_view method, std::string_view signature,
            std::vector<Arg> args) {
  return b.CallObject(target, method, signature, args);
}

TEST_F(JniBridgeTest, BadCallsAreLoggedOnceAndReturnNull) {
  const std::vector<BadCall> cases{
      {"unknown class", "NoClassDefFoundError",
       [](auto& b, auto&) { return b.FindClass("android.no.Such"); }},
      {"unknown static field", "NoSuchFieldError",
       [](auto& b, const Handles& h) {
         // The bridge reports this failure as an empty string, turned here into the 0 that the
         // loop expects of a refused call.
         return b.GetStaticString(h.intentClass, "ACTION_NONE").empty() ? 0u : 1u;
       }},
      {"static field of another type", "NoSuchFieldError",
       [](auto& b, auto&) {
         // MAX_VALUE exists, but JNI looks a field up by name and type together, so asking for it
         // as a String finds nothing.
         const Object integer = b.FindClass("java.lang.Integer");
         const bool empty = b.GetStaticString(integer, "MAX_VALUE").empty();  // an int
         b.Release(integer);
         return empty ? 0u : 1u;
       }},
      {"unknown method", "NoSuchMethodError",
       [](auto& b, const Handles& h) {
         return Call(b, h.intent, "setPackage", kStringToIntent, {std::string("p")});
       }},
      {"known method, other descriptor", "NoSuchMethodError",
       [](auto& b, const Handles& h) {
         // JNI compares descriptors exactly: a String is a CharSequence in Java, yet this
         // descriptor does not match a method declared with String.
         return Call(b, h.intent, "setAction", "(Ljava/lang/CharSequence;)Landroid/content/Intent;",
                     {std::string("a")});
       }},
      {"new object of an abstract class", "InstantiationException",
       [](auto& b, auto&) {
         const Object uri = b.FindClass("android.net.Uri");
         const Object made = b.NewObject(uri);
         b.Release(uri);
         return made;
       }},
      {"new object of a non-class", "not a class",
       [](auto& b, const Handles& h) { return b.NewObject(h.intent); }},
      {"static call on an object", "not a class",
       [](auto& b, const Handles& h) {
         return b.CallStaticObject(h.intent, "createChooser", kCreateChooser,
                                   std::array<Arg, 2>{h.intent, std::string("t")});
       }},
      {"string where an intent goes", "argument 1 does not fit",
       [](auto& b, const Handles& h) {
         // Arguments are numbered from 1 in the log, so the string in the Intent's place is
         // argument 1.
         return b.CallStaticObject(h.intentClass, "createChooser", kCreateChooser,
                                   std::array<Arg, 2>{std::string("x"), std::string("t")});
       }},
      {"activity where a string goes", "argument 1 does not fit",
       [](auto& b, const Handles& h) { return Call(b, h.intent, "setType", kStringToIntent, {h.activity}); }},
      {"too many arguments", "takes 1 arguments, given 2",
       [](auto& b, const Handles& h) {
         return Call(b, h.intent, "setType", kStringToIntent, {std::string("a"), std::string("b")});
       }},
      {"object call of a void method", "does not return an object",
       [](auto& b, const Handles& h) {
         return Call(b, h.activity, "startActivity", kStartActivity, {h.intent});
       }},
      {"void call of an object method", "does not return void",
       [](auto& b, const Handles& h) {
         // CallVoid returns nothing to judge by, so the 0 below is fixed and the log line alone
         // decides the case. The other cases that end in Object{0} work the same way.
         b.CallVoid(h.intent, "setType", kStringToIntent, std::array<Arg, 1>{std::string("t")});
         return Object{0};
       }},
      {"primitive parameter", "only String and object arguments",
       [](auto& b, const Handles& h) {
         return Call(b, h.intent, "addFlags", "(I)Landroid/content/Intent;", {std::string("1")});
       }},
      {"malformed descriptor", "not a method descriptor",
       [](auto& b, const Handles& h) { return Call(b, h.intent, "setType", "(Ljava/lang/String)X", {}); }},
      {"call on null", "null target",
       [](auto& b, auto&) { return Call(b, 0, "setType", kStringToIntent, {std::string("t")}); }},
      {"call on a released handle", "unknown handle",
       [](auto& b, const Handles& h) {
         // This first call has to succeed without a log line, because the loop allows only one and
         // that must come from using the handle after its release.
         const Object copy = Call(b, h.intent, "setType", kStringToIntent, {std::string("t")});
         b.Release(copy);
         return Call(b, copy, "setType", kStringToIntent, {std::string("t")});
       }},
      {"unknown handle as argument", "argument 1 is an unknown handle",
       [](auto& b, const Handles& h) {
         // Unlike 0, which passes as null, a nonzero handle the bridge does not know is refused
         // before the call.
         return b.CallStaticObject(h.intentClass, "createChooser", kCreateChooser,
                                   std::array<Arg, 2>{Object{999}, std::string("t")});
       }},
      {"release of an unknown handle", "unknown handle",
       [](auto& b, auto&) {
         b.Release(999);
         return Object{0};
       }},
      {"the stand-in activity throws", "ActivityNotFoundException",
       [](auto& b, const Handles& h) {
         // The base Activity of the stand-ins has no system to route an intent to.
         const Object activityClass = b.FindClass("android.app.Activity");
         const Object plain = b.NewObject(activityClass);
         b.CallVoid(plain, "startActivity", kStartActivity, std::array<Arg, 1>{h.intent});
         for (Object o : {plain, activityClass}) b.Release(o);
         return Object{0};
       }},
  };

  // The cases share the fixture's environment and activity, but each has its own bridge and log,
  // so that lines and handles left by one cannot count for the next. A failed ASSERT ends the
  // whole test, and the cases after it do not run.
  for (const BadCall& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingLog caseLog;
    JniAndroidBridge b{env, activity, caseLog};
    const Handles h = Handles::Open(b);
    ASSERT_TRUE(h.intentClass != 0 && h.intent != 0 && h.activity != 0);

    EXPECT_EQ(c.call(b, h), 0u);
    EXPECT_FALSE(env->ExceptionCheck());
    // Must stay an ASSERT: the next check reads the first line, which an empty log does not have.
    ASSERT_EQ(caseLog.lines().size(), 1u);
    EXPECT_NE(caseLog.lines()[0].find(c.logged), std::string::npos) << caseLog.lines()[0];

    h.Release(b);
    EXPECT_EQ(b.liveHandles(), 0u);
  }
  // The case that calls startActivity through CallObject uses this activity, so 0 shows that it
  // was refused before Java ran. The case that throws uses a plain Activity of its own.
  EXPECT_EQ(StartedCount(), 0);
}

// A JNIEnv is only valid on its own thread: another thread, attached to the JVM or not, is refused.
TEST_F(JniBridgeTest, CallsFromAnotherThreadAreRefusedAndLogged) {
  JavaVM* vm = nullptr;
  ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
  for (const bool attach : {false, true}) {
    SCOPED_TRACE(attach ? "attached thread" : "plain thread");
    const std::size_t before = log.lines().size();
    // Starts as a nonzero value, so that the 0 expected below can only come from the call on the
    // other thread.
    Object found = 1;
    std::thread other([&] {
      JNIEnv* own = nullptr;
      if (attach) {
        // An ASSERT in here leaves only the lambda, not the test. The call is then skipped, found
        // stays 1 and the check after the join fails.
        ASSERT_EQ(vm->AttachCurrentThread(reinterpret_cast<void**>(&own), nullptr), JNI_OK);
      }
      found = bridge->FindClass("android.content.Intent");
      // A native thread that attached itself must detach before it ends, as JNI requires.
      if (attach) vm->DetachCurrentThread();
    });
    // The join comes before any look at found or the log, since the other thread writes both
    // without a lock.
    other.join();
    EXPECT_EQ(found, 0u);
    ASSERT_EQ(log.lines().size(), before + 1);
    EXPECT_NE(log.lines().back().find("not on the thread that owns the JNI environment"), std::string::npos);
  }
  // The refusals must leave the bridge usable on the thread that owns it.
  const Object cls = bridge->FindClass("android.content.Intent");
  EXPECT_NE(cls, 0u);
  bridge->Release(cls);
}

// Local references would pile up in the small frame below and the JVM (-Xcheck:jni) would warn,
// which fails the test in ctest; global ones show as live handles.
TEST_F(JniBridgeTest, RepeatedSharesKeepNoReferences) {
  // Room for 8 local references is far less than 100 shares would need if each left even one
  // behind.
  ASSERT_EQ(env->PushLocalFrame(8), 0);
  for (int i = 0; i < 100; ++i) SendShareIntent(*bridge, "s", "t");
  env->PopLocalFrame(nullptr);
  EXPECT_EQ(StartedCount(), 100);
  EXPECT_EQ(bridge->liveHandles(), 0u);
  EXPECT_TRUE(log.lines().empty());
}

// The bridge under test has no activity and logs to its own log. StartedCount still asks the
// fixture's activity, which this bridge was never given. The number of log lines is left open;
// only their presence counts.
TEST_F(JniBridgeTest, WithoutAnActivityTheShareIsLoggedAndNothingStarts) {
  RecordingLog noActivityLog;
  JniAndroidBridge b{env, nullptr, noActivityLog};
  SendShareIntent(b, "s", "t");
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(StartedCount(), 0);
  EXPECT_FALSE(noActivityLog.lines().empty());
  EXPECT_EQ(b.liveHandles(), 0u);
}

// A plain TEST, not one on the fixture, so no JVM is started for it. With a null environment the
// bridge has to turn down each call before it touches JNI; a link reports that as false.
TEST(JniBridgeWithoutJvm, EveryCallIsLoggedAndDoesNothing) {
  RecordingLog log;
  JniAndroidBridge bridge{nullptr, nullptr, log};
  SendShareIntent(bridge, "s", "t");
  EXPECT_FALSE(bridge.OpenLink("market://details?id=x"));
  EXPECT_FALSE(log.lines().empty());
  EXPECT_EQ(bridge.liveHandles(), 0u);
}

}  // namespace
}  // namespace vintrel::testing
