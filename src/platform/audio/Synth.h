#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/Sound.h"

namespace vintrel {

// Every feedback sound as mono samples in [-1, 1], made once at start-up from a few decaying
// tones: no sound files to ship or load. Soft on purpose (peaks well under full scale), with a
// short attack and a fade to zero, so no clip starts or ends with a click.
class SoundBank {
 public:
  static constexpr int kDefaultRate = 44100;
  explicit SoundBank(int sampleRate = kDefaultRate);

  int sampleRate() const { return rate_; }
  const std::vector<float>& Clip(Sound sound, int step = 0) const { return clips_[Index(sound, step)]; }
  // All clips in one fixed order, for a backend that takes them over once.
  std::size_t size() const { return clips_.size(); }
  const std::vector<float>& at(std::size_t index) const { return clips_[index]; }
  static std::size_t Index(Sound sound, int step);

 private:
  int rate_;
  std::vector<std::vector<float>> clips_;
};

}  // namespace vintrel
