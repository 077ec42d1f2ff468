#pragma once
#include "feedback/FeedbackObserver.h"
#include "platform/audio/Sound.h"
#include "platform/engine/FrameClock.h"

namespace vintrel {

class SettingsStore;

// The sounds and vibration pulses of what a frame changed: a tap for a pressed button, a move or
// a blocked move, a point (higher with each point that follows quickly), the end, a new best; a
// short pulse on a point and a longer one at the end. Nothing while the "sound" setting is off.
class SoundFeedback final : public FrameChangeListener {
 public:
  static constexpr int kPointPulseMs = 25;
  static constexpr int kEndPulseMs = 180;
  // Points at most this many frames apart climb in pitch.
  static constexpr FrameNo kQuickFrames = 45;

  // Either output may be null (a front end with no audio, or no vibrator).
  SoundFeedback(const SettingsStore& settings, SoundOutput* sound, Vibrator* vibrator)
      : settings_(settings), sound_(sound), vibrator_(vibrator) {}

  void OnFrameChanges(const FrameChanges& changes) override;

 private:
  void Play(Sound sound, int step = 0);
  void Pulse(int ms);

  const SettingsStore& settings_;
  SoundOutput* sound_;
  Vibrator* vibrator_;
  FrameNo lastPoint_ = -1000;
  int pointStep_ = 0;
};

}  // namespace vintrel
