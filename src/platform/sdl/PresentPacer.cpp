#include "platform/sdl/PresentPacer.h"

#include <algorithm>

namespace vintrel {

PresentPacer::PresentPacer(bool vsyncAsked, double refreshHz)
    : decided_(!vsyncAsked), paced_(!vsyncAsked), refresh_(1.0 / (refreshHz > 0 ? refreshHz : 60.0)) {}

void PresentPacer::Sample(double periodSeconds) {
  if (decided_ || !(periodSeconds >= 0)) return;
  periods_[count_] = periodSeconds;
  if (++count_ < kSamples) return;
  decided_ = true;
  // The median shrugs off a frame held up by the system now and then. A vsync'd present keeps
  // frames a refresh period apart; a quarter less than that means presents do not wait.
  std::nth_element(periods_.begin(), periods_.begin() + kSamples / 2, periods_.end());
  paced_ = periods_[kSamples / 2] < refresh_ * 0.75;
}

}  // namespace vintrel
