#pragma once
#include "feedback/Feedback.h"
#include "game/LaunchState.h"
#include "inspect/StateDump.h"
#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#include "platform/services/SettingsStore.h"
#include "scenes/Scenes.h"

namespace vintrel::testing {

// The real scenes on in-memory, recording services, every class-level field at its launch value
// (and back to it afterwards, so tests in one process do not see each other's games).
struct GameWorld {
  MemorySettingsStore settings;
  RecordingLog log;
  RecordingOsBridge os;
  RecordingAnalytics analytics;
  InProcessAndroidBridge android{os, log};
  Engine engine{Services{settings, log, os, analytics, &android}};
  Feedback feedback{engine};

  GameWorld() {
    ResetLaunchState();
    RegisterScenes(engine);
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;
  ~GameWorld() { ResetLaunchState(); }

  Scene& scene() { return *engine.scene(); }
  // Everything the game asked of the world, and its feedback, for the state dump.
  DumpRecords records() const {
    return {&analytics.events(),        &os.links(), &os.shares(), &log.lines(), &feedback.record().sounds(),
            &feedback.record().pulses()};
  }
};

}  // namespace vintrel::testing
