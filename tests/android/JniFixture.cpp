/*
 * Gives a test a JNI environment, a new activity object and a bridge to it, and reads back what
 * Java recorded. SetUp needs the environment before it can do anything else, and TearDown undoes
 * its steps in reverse. CallObject and CallInt find a method by name and descriptor on the
 * target's own class, and the intent readers are built on CallObject. Java exceptions go through
 * Check, which makes them test failures and clears them so that later JNI calls are allowed.
 */
#include "JniFixture.h"

#include <vector>

#include "TestJvm.h"
#include "platform/android/JniStrings.h"

namespace vintrel::testing {

void JniFixture::SetUp() {
  std::string error;
  env = TestJvm(error);
  // The skip returns from SetUp, yet TearDown still runs: framed_ is then false, which keeps it
  // from using the null env.
  if (env == nullptr) GTEST_SKIP() << "skipped: " << error;
  ASSERT_EQ(env->PushLocalFrame(64), 0);
  framed_ = true;
  activity = NewActivity();
  ASSERT_NE(activity, nullptr);
  bridge.emplace(env, activity, log);
}

void JniFixture::TearDown() {
  // Destroyed before the frame is popped, while the activity's local reference is still valid.
  bridge.reset();
  if (framed_) env->PopLocalFrame(nullptr);
}

jobject JniFixture::NewActivity() {
  const jclass cls = env->FindClass("vintrel/test/RecordingActivity");
  Check("FindClass vintrel/test/RecordingActivity");
  if (cls == nullptr) return nullptr;
  const jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
  Check("RecordingActivity()");
  const jobject object = constructor ? env->NewObject(cls, constructor) : nullptr;
  Check("new RecordingActivity");
  return object;
}

// The signature must match args in order and type: the call reads each jvalue by it, and a wrong
// union member would go unnoticed here.
jobject JniFixture::CallObject(jobject target, const char* method, const char* signature,
                               std::initializer_list<jvalue> args) {
  if (target == nullptr) {
    ADD_FAILURE() << method << " on null";
    return nullptr;
  }
  const std::vector<jvalue> values(args);
  const jmethodID id = env->GetMethodID(env->GetObjectClass(target), method, signature);
  Check(method);
  if (id == nullptr) return nullptr;
  const jobject result = env->CallObjectMethodA(target, id, values.data());
  Check(method);
  return result;
}

jint JniFixture::CallInt(jobject target, const char* method, const char* signature,
                         std::initializer_list<jvalue> args) {
  const std::vector<jvalue> values(args);
  const jmethodID id = env->GetMethodID(env->GetObjectClass(target), method, signature);
  Check(method);
  if (id == nullptr) return -1;
  const jint result = env->CallIntMethodA(target, id, values.data());
  Check(method);
  return result;
}

std::string JniFixture::Text(jobject object) {
  if (object == nullptr) return {};
  return JavaStringToUtf8(env, static_cast<jstring>(CallObject(object, "toString", "()Ljava/lang/String;")));
}

jobject JniFixture::Started(int index) {
  jvalue i;
  i.i = index;
  return CallObject(activity, "started", "(I)Landroid/content/Intent;", {i});
}

IntentView JniFixture::Read(jobject intent) {
  // A null result becomes "" in Text, so an absent extra and an empty one look the same in the
  // view.
  const auto extra = [&](const char* getter, const char* signature, const char* name) {
    jvalue key;
    key.l = NewJavaString(env, name);
    return Text(CallObject(intent, getter, signature, {key}));
  };
  constexpr const char* kString = "(Ljava/lang/String;)Ljava/lang/String;";
  constexpr const char* kCharSequence = "(Ljava/lang/String;)Ljava/lang/CharSequence;";
  return IntentView{
      .action = Text(CallObject(intent, "getAction", "()Ljava/lang/String;")),
      .type = Text(CallObject(intent, "getType", "()Ljava/lang/String;")),
      .data = Text(CallObject(intent, "getData", "()Landroid/net/Uri;")),
      .subject = extra("getStringExtra", kString, "android.intent.extra.SUBJECT"),
      .text = extra("getStringExtra", kString, "android.intent.extra.TEXT"),
      .title = extra("getCharSequenceExtra", kCharSequence, "android.intent.extra.TITLE"),
  };
}

jobject JniFixture::ChooserTarget(jobject chooser) {
  jvalue key;
  key.l = NewJavaString(env, "android.intent.extra.INTENT");
  return CallObject(chooser, "getParcelableExtra", "(Ljava/lang/String;)Landroid/os/Parcelable;", {key});
}

// Must follow a JNI call that can throw before the next ordinary one, since most JNI functions may
// not run with an exception pending.
void JniFixture::Check(const char* what) {
  if (!env->ExceptionCheck()) return;
  env->ExceptionDescribe();  // prints and clears
  ADD_FAILURE() << "Java exception in " << what;
}

}  // namespace vintrel::testing
