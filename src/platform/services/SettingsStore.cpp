/*
 * Holds integer settings in memory only; a key set again takes the new value.
 */
#include "platform/services/SettingsStore.h"

namespace vintrel {

int MemorySettingsStore::GetInt(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
}

}  // namespace vintrel
