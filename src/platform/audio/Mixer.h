#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace vintrel {

// Plays clips over each other for an audio device that asks for samples (the desktop's). Plain
// and allocation-free once running, so it can run in the device's callback.
class Mixer {
 public:
  static constexpr std::size_t kVoices = 8;

  Mixer() { voices_.reserve(kVoices); }
  // Starts `clip` now; the clip must outlive its playing (the sound bank's do). With every voice
  // busy the oldest gives way.
  void Start(const std::vector<float>& clip);
  // Writes the next out.size() mono samples: the playing voices summed, held within full scale.
  void Mix(std::span<float> out);
  bool playing() const { return !voices_.empty(); }

 private:
  struct Voice {
    const std::vector<float>* clip;
    std::size_t at;
  };
  std::vector<Voice> voices_;
};

}  // namespace vintrel
