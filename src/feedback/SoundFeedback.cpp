/*
 * Turns one frame's changes into sounds and pulses, each sent only if its output exists. The pitch
 * step and last point's frame carry over between calls; while sound is off neither advances.
 */
#include "feedback/SoundFeedback.h"

#include <algorithm>

#include "frontend/SoundSetting.h"

namespace vintrel {

void SoundFeedback::OnFrameChanges(const FrameChanges& c) {
  const bool any =
      c.presses > 0 || !c.moves.empty() || c.points > 0 || c.endShown || (c.finished && c.finished->newBest);
  // The setting is read only when there is something to say: most frames change nothing.
  if (!any || !SoundOn(settings_)) return;
  if (c.presses > 0) Play(Sound::Tap);
  if (c.blocked) {
    Play(Sound::Blocked);
  } else if (!c.moves.empty()) {
    Play(Sound::Move);
  }
  if (c.points > 0) {
    // A point within kQuickFrames of the last climbs from the current step: step 2 plus one point
    // gives 3. After a longer gap, one point starts at 0.
    pointStep_ = c.frame - lastPoint_ <= kQuickFrames ? std::min(pointStep_ + c.points, kPointSteps - 1)
                                                      : c.points - 1;
    // Several points after a long gap could still exceed the top step.
    pointStep_ = std::min(pointStep_, kPointSteps - 1);
    lastPoint_ = c.frame;
    Play(Sound::Point, pointStep_);
    Pulse(kPointPulseMs);
  }
  if (c.endShown) {
    Play(Sound::End);
    Pulse(kEndPulseMs);
  }
  if (c.finished && c.finished->newBest) Play(Sound::Best);
}

void SoundFeedback::Play(Sound sound, int step) {
  if (sound_ != nullptr) sound_->Play(sound, step);
}

void SoundFeedback::Pulse(int ms) {
  if (vibrator_ != nullptr) vibrator_->Pulse(ms);
}

}  // namespace vintrel
