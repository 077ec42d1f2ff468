#pragma once
#include <cstddef>
#include <limits>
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

// Keeps the sounds and pulses with the frame each came in (the driver's dump, tests), and passes
// each on to the real output when there is one. A front end that shows none of them keeps none,
// or only the latest few: nothing grows with the length of play.
class RecordingFeedback final : public ForwardingRecorder<SoundOutput>, public ForwardingRecorder<Vibrator> {
 public:
  static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

  // Keeps the latest `keep` sounds and the latest `keep` pulses.
  explicit RecordingFeedback(const Engine& engine, SoundOutput* sound = nullptr, Vibrator* vibrator = nullptr,
                             std::size_t keep = kAll)
      : ForwardingRecorder<SoundOutput>(sound),
        ForwardingRecorder<Vibrator>(vibrator),
        engine_(engine),
        keep_(keep) {}

  void Play(Sound sound, int step) override;
  void Pulse(int milliseconds) override;

  // Oldest first.
  const std::vector<SoundRecord>& sounds() const { return sounds_; }
  const std::vector<PulseRecord>& pulses() const { return pulses_; }

 private:
  using ForwardingRecorder<SoundOutput>::Forward;
  using ForwardingRecorder<Vibrator>::Forward;
  template <class Record>
  void Keep(std::vector<Record>& list, const Record& record) const;

  const Engine& engine_;
  std::size_t keep_;
  std::vector<SoundRecord> sounds_;
  std::vector<PulseRecord> pulses_;
};

}  // namespace vintrel
