// The feedback's pulses on the stand-in activity's vibrator, through the JNI bridge.
#include <gtest/gtest.h>

#include <thread>

#include "JniFixture.h"
#include "platform/android/JniVibrator.h"

namespace vintrel {
namespace {

using JniVibratorTest = testing::JniFixture;

TEST_F(JniVibratorTest, EachPulseReachesTheVibratorWithItsLength) {
  JniVibrator vibrator(*bridge);
  vibrator.Pulse(25);
  vibrator.Pulse(180);
  // The recorder belongs to the activity, so it shows what arrived on the Java side and not just
  // what the bridge accepted.
  const jobject motor = CallObject(activity, "vibrator", "()Lvintrel/test/RecordingVibrator;");
  ASSERT_NE(motor, nullptr);
  ASSERT_EQ(CallInt(motor, "pulseCount", "()I"), 2);
  jvalue first, second;
  first.i = 0;
  second.i = 1;
  EXPECT_EQ(CallInt(motor, "pulse", "(I)I", {first}), 25);
  EXPECT_EQ(CallInt(motor, "pulse", "(I)I", {second}), 180);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(bridge->liveHandles(), 0u);
}

TEST_F(JniVibratorTest, ADeviceWithoutAVibratorSaysSoOnceAndStaysStill) {
  // Taken away before the first pulse, so that both pulses meet a device without one.
  env->CallVoidMethod(activity, env->GetMethodID(env->GetObjectClass(activity), "removeVibrator", "()V"));
  ASSERT_FALSE(env->ExceptionCheck());
  JniVibrator vibrator(*bridge);
  vibrator.Pulse(25);
  vibrator.Pulse(180);
  // Two pulses but one line: the second must stay silent.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("no vibrator"), std::string::npos) << log.lines()[0];
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniVibratorTest, APulseFromAnotherThreadIsRefused) {
  // Starts true, so that the false checked below has to come from the refused call.
  bool vibrated = true;
  std::thread other([&] { vibrated = bridge->Vibrate(25); });
  other.join();
  EXPECT_FALSE(vibrated);
  const jobject motor = CallObject(activity, "vibrator", "()Lvintrel/test/RecordingVibrator;");
  // Asked on the test's own thread after the join; 0 shows that the refusal came before the pulse
  // reached Java.
  EXPECT_EQ(CallInt(motor, "pulseCount", "()I"), 0);
}

}  // namespace
}  // namespace vintrel
