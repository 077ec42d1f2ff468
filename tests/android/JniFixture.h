#pragma once
#include <gtest/gtest.h>
#include <jni.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/android/JniAndroidBridge.h"
#include "platform/services/Log.h"

namespace vintrel::testing {

// What a test reads back from an intent the stand-in activity was asked to start.
struct IntentView {
  std::string action;
  std::string type;
  std::string data;     // the Uri, as text
  std::string subject;  // EXTRA_SUBJECT
  std::string text;     // EXTRA_TEXT
  std::string title;    // EXTRA_TITLE of a chooser
};

// A JNI bridge on a fresh stand-in activity (vintrel.test.RecordingActivity) of the test JVM.
// Every local reference a test makes goes with a local frame of its own.
class JniFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plain JNI calls on the stand-ins; a Java exception fails the test.
  jobject CallObject(jobject target, const char* method, const char* signature,
                     std::initializer_list<jvalue> args = {});
  jint CallInt(jobject target, const char* method, const char* signature,
               std::initializer_list<jvalue> args = {});
  std::string Text(jobject object);  // its toString(); "" for null
  jobject NewActivity();

  // The intents the activity was asked to start, in order.
  int StartedCount() { return CallInt(activity, "startedCount", "()I"); }
  jobject Started(int index);
  IntentView Read(jobject intent);
  jobject ChooserTarget(jobject chooser);

  JNIEnv* env = nullptr;
  jobject activity = nullptr;
  RecordingLog log;
  std::optional<JniAndroidBridge> bridge;

 private:
  void Check(const char* what);
  bool framed_ = false;
};

}  // namespace vintrel::testing
