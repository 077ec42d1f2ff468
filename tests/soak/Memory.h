#pragma once

namespace vintrel::soak {

// This process's resident memory in kilobytes, from /proc/self/status; 0 where there is none.
struct MemoryUse {
  long residentKb = 0;
  long peakKb = 0;
};
MemoryUse ReadMemoryUse();

}  // namespace vintrel::soak
