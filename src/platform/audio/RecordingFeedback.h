#pragma once
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/engine/FrameClock.h"
#include "platform/services/ForwardingRecorder.h"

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
class RecordingFeedback final : public ForwardingRecorder<SoundOutput>, public ForwardingRecorder<Vibrator> {
 public:
  explicit RecordingFeedback(const Engine& engine, SoundOutput* sound = nullptr, Vibrator* vibrator = nullptr)
      : ForwardingRecorder<SoundOutput>(sound), ForwardingRecorder<Vibrator>(vibrator), engine_(engine) {}

  void Play(Sound sound, int step) override;
  void Pulse(int milliseconds) override;

  const std::vector<SoundRecord>& sounds() const { return sounds_; }
  const std::vector<PulseRecord>& pulses() const { return pulses_; }

 private:
  using ForwardingRecorder<SoundOutput>::Forward;
  using ForwardingRecorder<Vibrator>::Forward;

  const Engine& engine_;
  std::vector<SoundRecord> sounds_;
  std::vector<PulseRecord> pulses_;
};

}  // namespace vintrel
