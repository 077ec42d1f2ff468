/*
 * Gives a test an engine whose scene it builds itself: Load registers the builder and enters the
 * scene at once, then Frames ticks it without input.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#include "platform/services/SettingsStore.h"

namespace vintrel::testing {

// An engine on in-memory services with a scene "Test" built by `build`.
struct EngineFixture : ::testing::Test {
  MemorySettingsStore settings;
  RecordingLog log;
  RecordingOsBridge os;
  RecordingAnalytics analytics;
  // Declared last: members are built in order, so the services exist before the engine and outlive
  // it.
  Engine engine{Services{settings, log, os, analytics}};

  void Load(SceneBuilder build, const std::string& name = "Test") {
    engine.RegisterScene(name, std::move(build));
    engine.LoadSceneNow(name);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(InputFrame{});
  }
  Scene& scene() { return *engine.scene(); }
};

}  // namespace vintrel::testing
