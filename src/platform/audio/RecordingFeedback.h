#pragma once
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/engine/FrameClock.h"

namespace vintrel {

class Engine;

struct SoundRecord {
  Sound sound;
  int step;
  FrameNo frame;
};

struct PulseRecord {
  int milliseconds;
  FrameNo frame;
};

// Keeps every sound and pulse with the frame it came in (the driver's dump, tests), and passes
// each on to the real output when there is one.
class RecordingFeedback final : public SoundOutput, public Vibrator {
 public:
  explicit RecordingFeedback(const Engine& engine, SoundOutput* sound = nullptr, Vibrator* vibrator = nullptr)
      : engine_(engine), sound_(sound), vibrator_(vibrator) {}

  void Play(Sound sound, int step) override;
  void Pulse(int milliseconds) override;

  const std::vector<SoundRecord>& sounds() const { return sounds_; }
  const std::vector<PulseRecord>& pulses() const { return pulses_; }

 private:
  const Engine& engine_;
  SoundOutput* sound_;
  Vibrator* vibrator_;
  std::vector<SoundRecord> sounds_;
  std::vector<PulseRecord> pulses_;
};

}  // namespace vintrel
