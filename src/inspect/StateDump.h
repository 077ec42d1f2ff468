#pragma once
#include <string>
#include <vector>

#include "platform/audio/RecordingFeedback.h"
#include "platform/services/Analytics.h"
#include "platform/services/OsBridge.h"

namespace vintrel {

class Engine;

// What the front end recorded of the game's calls outward, since it started.
struct DumpRecords {
  const std::vector<AnalyticsEvent>* analytics = nullptr;
  const std::vector<std::string>* links = nullptr;
  const std::vector<ShareRequest>* shares = nullptr;
  const std::vector<std::string>* log = nullptr;
  // The feedback's sounds and vibration pulses.
  const std::vector<SoundRecord>* sounds = nullptr;
  const std::vector<PulseRecord>* haptics = nullptr;
};

// The game's state as one line of JSON, the headless driver's `dump`.
std::string DumpState(Engine& engine, const DumpRecords& records);

}  // namespace vintrel
