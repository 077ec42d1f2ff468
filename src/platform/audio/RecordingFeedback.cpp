/*
 * Stores each sound and pulse with the engine's frame at that moment, then forwards it to the
 * output if one was given.
 */
#include "platform/audio/RecordingFeedback.h"

#include "platform/engine/Engine.h"

namespace vintrel {

void RecordingFeedback::Play(Sound sound, int step) {
  sounds_.push_back({sound, step, engine_.frame()});
  if (sound_ != nullptr) sound_->Play(sound, step);
}

void RecordingFeedback::Pulse(int milliseconds) {
  pulses_.push_back({milliseconds, engine_.frame()});
  if (vibrator_ != nullptr) vibrator_->Pulse(milliseconds);
}

}  // namespace vintrel
