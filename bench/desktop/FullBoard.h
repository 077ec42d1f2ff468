#pragma once
#include <cstdint>
#include <deque>

#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#include "platform/services/SettingsStore.h"

namespace vintrel::bench {

// The "Game" scene with a full 5 x 5 board and every animation running at once, frame after
// frame: each frame the oldest circle dies (its shrink starts, a "+1" marker rises and fades) and
// a new one pops up in its cell. In the steady state 25 circles stand (13 of them popping up), 30
// dying ones shrink and 60 markers fade. The end-of-game layer is kept off so the board shows.
class FullBoard {
 public:
  explicit FullBoard(std::uint64_t seed = 1);
  ~FullBoard();
  // The churn of one frame, then the frame itself.
  void Frame();
  Engine& engine() { return engine_; }
  const Scene& scene() const { return *engine_.scene(); }

 private:
  void Churn();

  MemorySettingsStore settings_;
  RecordingLog log_;
  RecordingOsBridge os_;
  RecordingAnalytics analytics_;
  Engine engine_;
  std::deque<GameObject*> live_;  // oldest first
  InputFrame none_;
};

}  // namespace vintrel::bench
