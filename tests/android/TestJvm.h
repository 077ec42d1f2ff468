#pragma once
#include <jni.h>

#include <string>

namespace vintrel::testing {

// The JVM of this test process, with the stand-in Android classes on its class path. JNI allows
// one JVM per process and no second start, so it is created on first use and lives until exit.
// Null, with the reason in `error`, when none can be started.
JNIEnv* TestJvm(std::string& error);

}  // namespace vintrel::testing
