/*
 * Runs Android share calls against an in-process bridge and checks the outcome through two
 * recorders, one for what reaches the OS and one for log lines. Accepted calls end as a recorded
 * share and log nothing, while a rejected call leaves one log line and no share. The bridge hands
 * out numeric handles, with 0 as null, and most tests finish by checking that the live count is
 * back to zero. The first tests go through the share routine, the later ones drive the bridge call
 * by call.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "../android/BridgeCalls.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#include "platform/services/ShareIntent.h"

namespace vintrel::testing {
namespace {

using Object = AndroidBridge::Object;
using Arg = AndroidBridge::Arg;

// Two strings in, an intent out. The bridge matches the signature as well as the method name, so
// this text has to be exact.
constexpr std::string_view kPutExtra = "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;";

// The bridge is built from os and log, and members are initialised in declaration order, so both
// must stay above it.
struct InProcessAndroidTest : ::testing::Test {
  RecordingOsBridge os;
  RecordingLog log;
  InProcessAndroidBridge bridge{os, log};

  // Taking a vector lets a test write the arguments as a braced list; it lives until the bridge
  // call returns.
  Object Call(Object target, std::string_view method, std::string_view signature, std::vector<Arg> args) {
    return bridge.CallObject(target, method, signature, args);
  }
};

TEST_F(InProcessAndroidTest, ShareRoutineBecomesOneOsShareAndReleasesEveryHandle) {
  SendShareIntent(bridge, "Vintrel!", "https://example.invalid/vintrel");

  ASSERT_EQ(os.shares().size(), 1u);
  EXPECT_EQ(os.shares()[0], (ShareRequest{"Vintrel!", "https://example.invalid/vintrel"}));
  EXPECT_TRUE(os.links().empty());
  // A rejected call would leave a line here, so an empty log shows that the bridge accepted the
  // whole routine.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(bridge.liveHandles(), 0u);
}

TEST_F(InProcessAndroidTest, EachShareIsItsOwn) {
  SendShareIntent(bridge, "a", "first");
  SendShareIntent(bridge, "b", "second");
  // Comparing the whole list checks count, order and content together: a subject left over from
  // "a" would show up in the second share.
  EXPECT_EQ(os.shares(), (std::vector<ShareRequest>{{"a", "first"}, {"b", "second"}}));
  EXPECT_EQ(bridge.liveHandles(), 0u);
}

// A chooser keeps its intent, as a Java reference would, after the game dropped its own handle.
TEST_F(InProcessAndroidTest, ChooserOutlivesTheReleasedIntentHandle) {
  const Object cls = bridge.FindClass("android.content.Intent");
  const Object intent = bridge.NewObject(cls);
  // The setter returns a handle that counts as live on its own, even though it stands for the same
  // intent. It is released at once, or the count at the end would not be zero.
  bridge.Release(Call(intent, "setAction", kStringToIntent, {bridge.GetStaticString(cls, "ACTION_SEND")}));
  bridge.Release(Call(intent, "setType", kStringToIntent, {std::string("text/plain")}));
  bridge.Release(
      Call(intent, "putExtra", kPutExtra, {bridge.GetStaticString(cls, "EXTRA_TEXT"), std::string("t")}));
  // The title is only for the chooser: it does not appear in the share expected below.
  const std::array<Arg, 2> chooserArgs{intent, std::string("Share Via")};
  const Object chooser = bridge.CallStaticObject(cls, "createChooser", kCreateChooser, chooserArgs);
  bridge.Release(intent);

  const Object activity = bridge.CurrentActivity();
  const std::array<Arg, 1> startArgs{chooser};
  bridge.CallVoid(activity, "startActivity", kStartActivity, startArgs);

  EXPECT_EQ(os.shares(), (std::vector<ShareRequest>{{"", "t"}}));  // no subject extra: empty
  for (Object o : {activity, chooser, cls}) bridge.Release(o);
  EXPECT_EQ(bridge.liveHandles(), 0u);
  EXPECT_TRUE(log.lines().empty());
}

// One call the bridge must reject. It returns the resulting handle, or 0 where the call has no
// handle to give, so that one loop can check all cases alike.
struct UnknownCase {
  const char* name;
  std::function<Object(InProcessAndroidBridge&, const Handles&)> call;
};

TEST_F(InProcessAndroidTest, CallsOutsideTheShareSheetAreLoggedOnceAndDoNothing) {
  const std::vector<UnknownCase> cases{
      {"unknown class", [](auto& b, auto&) { return b.FindClass("android.net.Uri"); }},
      {"new object of null", [](auto& b, auto&) { return b.NewObject(0); }},
      {"new object of a non-class", [](auto& b, const Handles& h) { return b.NewObject(h.activity); }},
      {"unknown static field",
       [](auto& b, const Handles& h) {
         // A string result is mapped to a handle value: empty, the expected answer, becomes 0 and
         // passes the shared check.
         return b.GetStaticString(h.intentClass, "ACTION_VIEW").empty() ? 0u : 1u;
       }},
      {"static field of an object",
       [](auto& b, const Handles& h) {
         return b.GetStaticString(h.intent, "ACTION_SEND").empty() ? 0u : 1u;
       }},
      {"unknown method",
       [](auto& b, const Handles& h) {
         const std::array<Arg, 1> args{std::string("x")};
         return b.CallObject(h.intent, "setPackage", kStringToIntent, args);
       }},
      {"known method, other signature",
       [](auto& b, const Handles& h) {
         const std::array<Arg, 1> args{std::string("x")};
         return b.CallObject(h.intent, "setAction", "(Ljava/lang/CharSequence;)Landroid/content/Intent;",
                             args);
       }},
      {"known method, object where a string goes",
       [](auto& b, const Handles& h) {
         const std::array<Arg, 1> args{h.intent};
         return b.CallObject(h.intent, "setType", kStringToIntent, args);
       }},
      {"known method, too few arguments",
       [](auto& b, const Handles& h) {
         // The signature asks for two strings and one is given, so the argument count has to be
         // checked before the second is read.
         const std::array<Arg, 1> args{std::string("k")};
         return b.CallObject(h.intent, "putExtra", kPutExtra, args);
       }},
      {"method on null",
       [](auto& b, auto&) {
         const std::array<Arg, 1> args{std::string("x")};
         return b.CallObject(0, "setAction", kStringToIntent, args);
       }},
      {"method on a stale handle",
       [](auto& b, const Handles& h) {
         // This first call is valid and must log nothing, as must the release, because the loop
         // allows a single line for the whole case. Releasing the copy leaves h.intent usable;
         // only the copy's number goes stale.
         const Object copy =
             b.CallObject(h.intent, "setType", kStringToIntent, std::array<Arg, 1>{std::string("x")});
         b.Release(copy);
         return b.CallObject(copy, "setType", kStringToIntent, std::array<Arg, 1>{std::string("y")});
       }},
      {"chooser of null",
       [](auto& b, const Handles& h) {
         const std::array<Arg, 2> args{Object{0}, std::string("Share Via")};
         return b.CallStaticObject(h.intentClass, "createChooser", kCreateChooser, args);
       }},
      {"static method on an object",
       [](auto& b, const Handles& h) {
         const std::array<Arg, 2> args{h.intent, std::string("Share Via")};
         return b.CallStaticObject(h.intent, "createChooser", kCreateChooser, args);
       }},
      {"start a bare intent",
       [](auto& b, const Handles& h) {
         // A void call has no result to check, so 0 is returned by hand and the log line and the
         // empty share list decide the case.
         b.CallVoid(h.activity, "startActivity", kStartActivity, std::array<Arg, 1>{h.intent});
         return Object{0};
       }},
      {"start a chooser of an unset intent",
       [](auto& b, const Handles& h) {
         const Object chooser = b.CallStaticObject(h.intentClass, "createChooser", kCreateChooser,
                                                   std::array<Arg, 2>{h.intent, std::string("t")});
         // The single line covers creating, starting and releasing together. The chooser is
         // released here because h does not hold it.
         b.CallVoid(h.activity, "startActivity", kStartActivity, std::array<Arg, 1>{chooser});
         b.Release(chooser);
         return Object{0};
       }},
      {"unknown activity method",
       [](auto& b, const Handles& h) {
         b.CallVoid(h.activity, "finish", "()V", {});
         return Object{0};
       }},
      {"start on an intent",
       [](auto& b, const Handles& h) {
         b.CallVoid(h.intent, "startActivity", kStartActivity, std::array<Arg, 1>{h.intent});
         return Object{0};
       }},
      {"release of an unknown handle",
       [](auto& b, auto&) {
         b.Release(12345);
         return Object{0};
       }},
  };

  for (const UnknownCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh recorders and a fresh bridge for each case keep lines and handles of one case out of
    // the next one's counts.
    RecordingOsBridge caseOs;
    RecordingLog caseLog;
    InProcessAndroidBridge b{caseOs, caseLog};
    const Handles h = Handles::Open(b);
    ASSERT_TRUE(h.intentClass != 0 && h.intent != 0 && h.activity != 0);

    EXPECT_EQ(c.call(b, h), 0u);
    // Exactly one line also means that opening the handles above logged nothing.
    EXPECT_EQ(caseLog.lines().size(), 1u);
    EXPECT_TRUE(caseOs.shares().empty());
    EXPECT_TRUE(caseOs.links().empty());

    h.Release(b);
    // With the case's own handles gone, zero shows that the rejected call left no handle behind.
    EXPECT_EQ(b.liveHandles(), 0u);
  }
}

TEST_F(InProcessAndroidTest, ReleasingNullIsSilent) {
  // Null is the exception among handles that are not live: releasing 12345 above logs a line,
  // releasing 0 does not.
  bridge.Release(0);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace vintrel::testing
