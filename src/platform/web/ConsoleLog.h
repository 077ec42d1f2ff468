#pragma once
#include "platform/services/Log.h"

namespace vintrel {

// The browser's log: one console.log call per line.
class ConsoleLog final : public Log {
 public:
  void Line(std::string_view text) override;
};

}  // namespace vintrel
