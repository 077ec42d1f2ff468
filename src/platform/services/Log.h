#pragma once
#include <string>
#include <string_view>
#include <vector>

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

// Keeps every line (tests, the driver's dump); passes each on to `echo` when one is given.
class RecordingLog final : public Log {
 public:
  explicit RecordingLog(Log* echo = nullptr) : echo_(echo) {}
  void Line(std::string_view text) override;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  Log* echo_;
  std::vector<std::string> lines_;
};

}  // namespace vintrel
