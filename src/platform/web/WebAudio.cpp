/*
 * Synthesizes every clip up front and hands it to the page under its place in the bank; playing
 * then sends only that number.
 */
#include "platform/web/WebAudio.h"

#include "platform/audio/Synth.h"

extern "C" {
void vw_audio_install();
void vw_audio_clip(int index, const float* samples, int length, int rate);
void vw_audio_play(int index);
void vw_vibrate(int milliseconds);
}

namespace vintrel {

WebSound::WebSound() {
  vw_audio_install();
  const SoundBank bank;
  for (std::size_t i = 0; i < bank.size(); ++i) {
    const auto& clip = bank.at(i);
    vw_audio_clip(static_cast<int>(i), clip.data(), static_cast<int>(clip.size()), bank.sampleRate());
  }
}

void WebSound::Play(Sound sound, int step) {
  // Index must number the clips as the constructor's loop did, or another sound plays.
  vw_audio_play(static_cast<int>(SoundBank::Index(sound, step)));
}

void WebVibrator::Pulse(int milliseconds) {
  vw_vibrate(milliseconds);
}

}  // namespace vintrel
