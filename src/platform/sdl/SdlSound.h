#pragma once
#include <cstdint>

#include "platform/audio/Mixer.h"
#include "platform/audio/Sound.h"
#include "platform/audio/Synth.h"

namespace vintrel {

class Log;

// The feedback's sounds through SDL audio. The device opens with the first sound, not at start:
// a game played in silence never wakes the sound system. Where no device opens the game plays
// on silently, and says so once.
class SdlSound final : public SoundOutput {
 public:
  explicit SdlSound(Log& log) : log_(log) {}
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Play(Sound sound, int step) override;
  bool open() const { return device_ != 0; }

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);
  bool Open();

  Log& log_;
  SoundBank bank_;
  Mixer mixer_;  // shared with the device's thread, under SDL's audio lock
  std::uint32_t device_ = 0;
  bool tried_ = false;
  bool subsystem_ = false;
};

}  // namespace vintrel
