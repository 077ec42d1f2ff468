/*
 * Turns keys and touch phases into fixed names and back, using each enum's value as the index into
 * its name table.
 */
#include "platform/input/Input.h"

#include <array>

namespace vintrel {

namespace {
// Must keep the order of Key, as both directions cast the index: "up" at 2 is Key::Up.
constexpr std::array<std::string_view, 4> kKeys{"left", "right", "up", "down"};
constexpr std::array<std::string_view, 5> kPhases{"began", "moved", "stationary", "ended", "cancelled"};
}  // namespace

std::string_view KeyName(Key key) {
  return kKeys[static_cast<std::size_t>(key)];
}
std::string_view PhaseName(TouchPhase phase) {
  return kPhases[static_cast<std::size_t>(phase)];
}

// The match is exact; for an unknown name `key` stays as it was.
bool ParseKey(std::string_view name, Key& key) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (kKeys[i] == name) {
      key = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

bool ParsePhase(std::string_view name, TouchPhase& phase) {
  for (std::size_t i = 0; i < kPhases.size(); ++i) {
    if (kPhases[i] == name) {
      phase = static_cast<TouchPhase>(i);
      return true;
    }
  }
  return false;
}

}  // namespace vintrel
