#include "platform/sdl/RasterizerThreads.h"

#include <cstdlib>
#include <string>

namespace vintrel {

namespace {
constexpr const char* kVariable = "LP_NUM_THREADS";
}

RasterizerThreads::RasterizerThreads(unsigned cores) {
  // With two cores or fewer llvmpipe's own choice is already at most two.
  if (cores <= kMostThreads || std::getenv(kVariable) != nullptr) return;
  set_ = setenv(kVariable, std::to_string(kMostThreads).c_str(), 0) == 0;
}

RasterizerThreads::~RasterizerThreads() {
  if (set_) unsetenv(kVariable);
}

}  // namespace vintrel
