#include "platform/audio/RecordingFeedback.h"

#include "platform/engine/Engine.h"

namespace vintrel {

template <class Record>
void RecordingFeedback::Keep(std::vector<Record>& list, const Record& record) const {
  if (keep_ == 0) return;
  // A short list at its limit: the oldest goes, the rest move up (a sound or two per move).
  if (list.size() == keep_) list.erase(list.begin());
  list.push_back(record);
}

void RecordingFeedback::Play(Sound sound, int step) {
  Keep(sounds_, {sound, step, engine_.frame()});
  Forward(&SoundOutput::Play, sound, step);
}

void RecordingFeedback::Pulse(int milliseconds) {
  Keep(pulses_, {milliseconds, engine_.frame()});
  Forward(&Vibrator::Pulse, milliseconds);
}

}  // namespace vintrel
