/*
 * Scans the process status word by word for two labels and reads the number that follows each.
 */
#include "Memory.h"

#include <fstream>
#include <string>

namespace vintrel::soak {

MemoryUse ReadMemoryUse() {
  MemoryUse use;
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") status >> use.residentKb;
    if (word == "VmHWM:") status >> use.peakKb;
  }
  return use;
}

}  // namespace vintrel::soak
