#pragma once
#include <array>
#include <cstddef>

namespace vintrel {

// Finds out whether presenting a frame waits for the display (vsync). Until it knows, and while
// vsync works, the loop draws every time round and the present call holds it to the display's
// rate. Where presents come back faster than the display can show them there is no vsync: the
// loop then draws only when a logic frame is due and sleeps in between, about 60 times a second.
class PresentPacer {
 public:
  static constexpr std::size_t kSamples = 30;

  // `vsyncAsked`: the renderer was made with vsync (else pacing is on from the start);
  // `refreshHz`: the display's rate, 0 when unknown (taken as 60).
  PresentPacer(bool vsyncAsked, double refreshHz);

  // Seconds from one present to the next, for frames drawn one right after another.
  void Sample(double periodSeconds);

  bool decided() const { return decided_; }
  // True while the loop should let the present call set its pace.
  bool vsync() const { return !paced_; }
  double refreshSeconds() const { return refresh_; }

 private:
  bool decided_;
  bool paced_;
  double refresh_;
  std::size_t count_ = 0;
  std::array<double, kSamples> periods_{};
};

}  // namespace vintrel
