#include "Session.h"

#include "game/LaunchState.h"
#include "inspect/StateDump.h"
#include "scenes/Scenes.h"

namespace vintrel::soak {

namespace {
// Runs before the engine is built, so a store handed in is never read under stale class fields.
SettingsStore& Reset(SettingsStore& settings) {
  ResetLaunchState();
  return settings;
}
}  // namespace

Session::Session(std::uint64_t seed, bool keepRecords, SettingsStore* settings)
    : settings_(Reset(settings != nullptr ? *settings : memory_)),
      log_(keepRecords),
      os_(keepRecords),
      analytics_(keepRecords),
      android_(os_, log_),
      engine_(Services{settings_, log_, os_, analytics_, &android_, &kept_}, seed),
      feedback_(engine_, nullptr, nullptr, keepRecords ? RecordingFeedback::kAll : 0) {
  RegisterScenes(engine_);
}

Session::~Session() {
  ResetLaunchState();
}

std::string Session::Dump() {
  const DumpRecords records{
      &analytics_.all(),           &os_.links(), &os_.shares(), &log_.lines(), &feedback_.record().sounds(),
      &feedback_.record().pulses()};
  return DumpState(engine_, records);
}

}  // namespace vintrel::soak
