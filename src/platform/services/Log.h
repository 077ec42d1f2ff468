#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ForwardingRecorder.h"

namespace vintrel {

// The diagnostic log: one line per call.
class Log {
 public:
  virtual ~Log() = default;
  virtual void Line(std::string_view text) = 0;
};

// Standard error, the desktop's and the driver's log.
class StderrLog final : public Log {
 public:
  void Line(std::string_view text) override;
};

// Keeps every line (tests, the dump) and passes each on to the log given, if any.
class RecordingLog final : public ForwardingRecorder<Log> {
 public:
  using ForwardingRecorder::ForwardingRecorder;
  void Line(std::string_view text) override;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace vintrel
