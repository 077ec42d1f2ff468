/*
 * Connects the engine's frames to the sounds through the observer, which the destructor detaches
 * before the members it feeds are destroyed.
 */
#include "feedback/Feedback.h"

#include "platform/engine/Engine.h"

namespace vintrel {

Feedback::Feedback(Engine& engine, SoundOutput* sound, Vibrator* vibrator, std::size_t keep)
    : engine_(engine),
      record_(engine, sound, vibrator, keep),
      sounds_(engine.services().settings, &record_, &record_) {
  observer_.Listen(sounds_);
  engine_.AddObserver(&observer_);
}

Feedback::~Feedback() {
  engine_.RemoveObserver(&observer_);
}

}  // namespace vintrel
