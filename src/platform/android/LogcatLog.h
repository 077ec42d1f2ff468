#pragma once
#include <string_view>

#include "platform/services/Log.h"

namespace vintrel {

// The diagnostic log on Android, where standard error goes nowhere: logcat, tag "Vintrel".
class LogcatLog final : public Log {
 public:
  void Line(std::string_view text) override;
};

}  // namespace vintrel
