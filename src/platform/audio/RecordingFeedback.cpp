#include "platform/audio/RecordingFeedback.h"

#include "platform/engine/Engine.h"

namespace vintrel {

void RecordingFeedback::Play(Sound sound, int step) {
  sounds_.push_back({sound, step, engine_.frame()});
  Forward(&SoundOutput::Play, sound, step);
}

void RecordingFeedback::Pulse(int milliseconds) {
  pulses_.push_back({milliseconds, engine_.frame()});
  Forward(&Vibrator::Pulse, milliseconds);
}

}  // namespace vintrel
