// The share and rate buttons of the game, run through the JNI bridge into the stand-in Android
// classes of a desktop JVM.
#include <gtest/gtest.h>

#include "JniFixture.h"
#include "game/RateShare.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/JniOsBridge.h"
#include "platform/android/JniStrings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/ShareIntent.h"
#include "platform/services/StoreLinks.h"

namespace vintrel {
namespace {

// The game's RateShare behaviour in an engine whose Android services are the JNI bridge.
struct JniButtonsTest : testing::JniFixture {
  MemorySettingsStore settings;
  RecordingAnalytics analytics;
  std::optional<JniOsBridge> os;
  std::optional<Engine> engine;
  // Set by the scene callback that SetUp registers, so it is null until the scene has been built.
  RateShare* rateShare = nullptr;

  void SetUp() override {
    JniFixture::SetUp();
    // A skip or failed assertion in the base SetUp returns from that function only. Without this
    // check the lines below would use *bridge while it is still empty.
    if (IsSkipped() || HasFatalFailure()) return;
    os.emplace(*bridge, log);
    engine.emplace(Services{settings, log, *os, analytics, &*bridge});
    engine->RegisterScene(
        "Buttons", [this](Scene& scene) { rateShare = &scene.Create("rate").AddComponent<RateShare>(); });
    engine->LoadSceneNow("Buttons");
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp: the engine was given os and the bridge, and os was
    // given the bridge, which the base TearDown destroys last.
    engine.reset();
    os.reset();
    JniFixture::TearDown();
  }
};

TEST_F(JniButtonsTest, ShareButtonStartsAChooserOfTheTextIntent) {
  rateShare->OnAndroidTextSharingClick();
  engine->Tick(InputFrame{});  // the share goes out at the end of the frame

  ASSERT_EQ(StartedCount(), 1);
  const jobject chooser = Started(0);
  // Two intents are nested here: the chooser carries the title, and the intent inside it carries
  // the type, subject and text.
  const testing::IntentView seen = Read(chooser);
  EXPECT_EQ(seen.action, "android.intent.action.CHOOSER");
  EXPECT_EQ(seen.title, "Share Via");
  const testing::IntentView send = Read(ChooserTarget(chooser));
  EXPECT_EQ(send.action, "android.intent.action.SEND");
  EXPECT_EQ(send.type, "text/plain");
  EXPECT_EQ(send.subject, "Vintrel!");
  EXPECT_EQ(send.text, kStoreWebLink);

  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(bridge->liveHandles(), 0u);
}

TEST_F(JniButtonsTest, RateButtonOpensTheStoreLinkInAViewIntent) {
  // Unlike the share button, this one acts within the call, so no Tick is needed before the count.
  rateShare->RateUs();

  ASSERT_EQ(StartedCount(), 1);
  const testing::IntentView view = Read(Started(0));
  EXPECT_EQ(view.action, "android.intent.action.VIEW");
  EXPECT_EQ(view.data, kStoreAppLink);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(bridge->liveHandles(), 0u);
}

// startActivity throws ActivityNotFoundException on a device without a store app.
TEST_F(JniButtonsTest, WithoutAStoreAppTheRateButtonOpensTheWebPage) {
  jvalue scheme;
  scheme.l = NewJavaString(env, "market");
  // Called directly, because the fixture's helpers cover object and int results but not void; the
  // exception check then has to be made by hand as well.
  const jmethodID remove =
      env->GetMethodID(env->GetObjectClass(activity), "removeAppsFor", "(Ljava/lang/String;)V");
  env->CallVoidMethodA(activity, remove, &scheme);
  ASSERT_FALSE(env->ExceptionCheck());

  rateShare->RateUs();

  EXPECT_FALSE(env->ExceptionCheck());
  // The start that threw is not counted, so the one recorded intent, at index 0, is the second
  // attempt.
  ASSERT_EQ(StartedCount(), 1);
  const testing::IntentView view = Read(Started(0));
  EXPECT_EQ(view.action, "android.intent.action.VIEW");
  EXPECT_EQ(view.data, kStoreWebLink);
  // Two lines in a fixed order: first the bridge's report of the Java exception, then the note
  // about turning to the web page.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("android.content.ActivityNotFoundException"), std::string::npos)
      << log.lines()[0];
  EXPECT_NE(log.lines()[1].find("web page"), std::string::npos) << log.lines()[1];
}

TEST_F(JniButtonsTest, ShareOfTheOsBridgeIsTheShareRoutine) {
  // Goes straight to the bridge without the engine, so the intent is there without a Tick.
  os->Share("subject", "body");

  ASSERT_EQ(StartedCount(), 1);
  const testing::IntentView send = Read(ChooserTarget(Started(0)));
  EXPECT_EQ(send.subject, "subject");
  EXPECT_EQ(send.text, "body");
  EXPECT_EQ(bridge->liveHandles(), 0u);
}

// What the Android main hands the engine: both services on the one bridge of the activity.
TEST_F(JniButtonsTest, AndroidRuntimeServesTheActivityItWasGiven) {
  RecordingLog runtimeLog;
  // A second bridge on the same activity, with its own log. Both starts land in one record in call
  // order: the link at 0, the chooser at 1.
  AndroidRuntime runtime{env, activity, runtimeLog};
  runtime.os().OpenURL("https://example.invalid/");
  SendShareIntent(runtime.android(), "s", "t");

  ASSERT_EQ(StartedCount(), 2);
  EXPECT_EQ(Read(Started(0)).data, "https://example.invalid/");
  EXPECT_EQ(Read(ChooserTarget(Started(1))).text, "t");
  EXPECT_TRUE(runtimeLog.lines().empty());
}

}  // namespace
}  // namespace vintrel
