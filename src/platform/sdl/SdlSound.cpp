#include "platform/sdl/SdlSound.h"

#include <SDL.h>

#include <span>
#include <string>

#include "platform/services/Log.h"

namespace vintrel {

SdlSound::~SdlSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::Open() {
  if (tried_) return device_ != 0;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.Line(std::string("no sound: no audio device opens (SDL: ") + SDL_GetError() + ")");
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = bank_.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms: a sound follows its move within a frame or so
  want.callback = &SdlSound::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    log_.Line(std::string("no sound: no audio device opens (SDL: ") + SDL_GetError() + ")");
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSound::Play(Sound sound, int step) {
  if (!Open()) return;
  SDL_LockAudioDevice(device_);
  mixer_.Start(bank_.Clip(sound, step));
  SDL_UnlockAudioDevice(device_);
}

void SdlSound::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto& sound = *static_cast<SdlSound*>(self);
  // The device runs in float32 mono as asked; SDL converts from there.
  std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
  sound.mixer_.Mix(out);
}

}  // namespace vintrel
