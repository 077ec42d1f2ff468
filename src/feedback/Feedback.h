#pragma once
#include <cstddef>

#include "feedback/FeedbackObserver.h"
#include "feedback/SoundFeedback.h"
#include "platform/audio/RecordingFeedback.h"

namespace vintrel {

class Engine;

// The feedback as every front end runs it: the observer attached to the engine, the sounds and
// pulses derived from it, the latest `keep` of each kept for the state dump, and passed on to the
// front end's own audio and vibrator (either may be null).
class Feedback {
 public:
  explicit Feedback(Engine& engine, SoundOutput* sound = nullptr, Vibrator* vibrator = nullptr,
                    std::size_t keep = RecordingFeedback::kAll);
  ~Feedback();
  Feedback(const Feedback&) = delete;
  Feedback& operator=(const Feedback&) = delete;

  // More listeners of what each frame changed.
  FeedbackObserver& observer() { return observer_; }
  const RecordingFeedback& record() const { return record_; }

 private:
  Engine& engine_;
  FeedbackObserver observer_;
  RecordingFeedback record_;
  SoundFeedback sounds_;
};

}  // namespace vintrel
