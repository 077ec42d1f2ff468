#pragma once
#include "platform/audio/Sound.h"

namespace vintrel {

// The feedback's sounds through Web Audio (library_audio.js): the synthesized clips are handed
// to the page once, at start-up; the page's audio starts with the player's first tap or key, as
// browsers require, sleeps a second after the last sound, and stays silent while the page is
// hidden.
class WebSound final : public SoundOutput {
 public:
  WebSound();
  void Play(Sound sound, int step) override;
};

// Vibration pulses through navigator.vibrate, where the browser has it.
class WebVibrator final : public Vibrator {
 public:
  void Pulse(int milliseconds) override;
};

}  // namespace vintrel
