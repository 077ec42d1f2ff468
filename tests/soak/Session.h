#pragma once
#include <cstdint>
#include <string>

#include "Sinks.h"
#include "feedback/Feedback.h"
#include "platform/engine/Engine.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "platform/services/KeptGameStore.h"
#include "platform/services/SettingsStore.h"

namespace vintrel::soak {

// One launch of the game with no window: the real scenes on an engine seeded with `seed`, every
// class-level field at its launch value, as the headless driver starts. The settings are an
// in-memory store unless one is handed in.
class Session {
 public:
  explicit Session(std::uint64_t seed, bool keepRecords = false, SettingsStore* settings = nullptr);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Engine& engine() { return engine_; }
  SettingsStore& settings() { return settings_; }
  TapAnalytics& analytics() { return analytics_; }
  TapOsBridge& os() { return os_; }
  TapLog& log() { return log_; }
  // The driver's dump of the state; its records are complete only with `keepRecords`.
  std::string Dump();

 private:
  MemorySettingsStore memory_;
  SettingsStore& settings_;
  MemoryKeptGameStore kept_;
  TapLog log_;
  TapOsBridge os_;
  TapAnalytics analytics_;
  InProcessAndroidBridge android_;
  Engine engine_;
  Feedback feedback_;  // keeps its sounds and pulses only with `keepRecords`
};

}  // namespace vintrel::soak
