#include "platform/android/LogcatLog.h"

#include <android/log.h>

#include <string>

namespace vintrel {

void LogcatLog::Line(std::string_view text) {
  const std::string line(text);  // logcat wants a terminated string
  __android_log_write(ANDROID_LOG_INFO, "Vintrel", line.c_str());
}

}  // namespace vintrel
