#include "platform/services/Log.h"

#include <cstdio>

namespace vintrel {

void StderrLog::Line(std::string_view text) {
  // One write per line, so lines from two threads or processes never interleave mid-line.
  std::string line;
  line.reserve(text.size() + 1);
  line.append(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void RecordingLog::Line(std::string_view text) {
  lines_.emplace_back(text);
  Forward(&Log::Line, text);
}

}  // namespace vintrel
