#include "TestJvm.h"

#include <array>

namespace vintrel::testing {

JNIEnv* TestJvm(std::string& error) {
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK) {
    error = "JNI_GetCreatedJavaVMs failed";
    return nullptr;
  }
  JNIEnv* env = nullptr;
  if (count > 0) {
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
      error = "JVM not on this thread";
    return env;
  }
  std::string classPath = "-Djava.class.path=" VINTREL_STANDIN_CLASSPATH;
  std::string checks = "-Xcheck:jni";  // the JVM reports misuse of JNI: calls with a pending exception, ...
  std::string noSignals = "-Xrs";      // leave SIGINT and SIGTERM to ctest
  std::string heap = "-Xmx64m";
  std::array<JavaVMOption, 4> options{{{classPath.data(), nullptr},
                                       {checks.data(), nullptr},
                                       {noSignals.data(), nullptr},
                                       {heap.data(), nullptr}}};
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    error = "JNI_CreateJavaVM failed: no JVM for this test";
    return nullptr;
  }
  return env;
}

}  // namespace vintrel::testing

// The JVM catches its own SIGSEGV, SIGBUS and SIGFPE (null checks, safepoints), which AddressSanitizer
// would report as crashes; and it keeps allocations until exit, which LeakSanitizer would report.
// Leaks of the bridge itself are still found.
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
}
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libz.so\n";
}
