/*
 * Holds live records in one in-memory map and moves those set aside to a second that Read does not
 * search, so nothing outlives the object.
 */
#include "platform/services/KeptGameStore.h"

namespace vintrel {

std::optional<std::string> MemoryKeptGameStore::Read(std::string_view key) const {
  const auto it = records_.find(key);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

void MemoryKeptGameStore::Write(std::string_view key, std::string_view record) {
  records_.insert_or_assign(std::string(key), std::string(record));
}

void MemoryKeptGameStore::Clear(std::string_view key) {
  if (const auto it = records_.find(key); it != records_.end()) records_.erase(it);
}

void MemoryKeptGameStore::SetAside(std::string_view key) {
  const auto it = records_.find(key);
  if (it == records_.end()) return;
  // Copy before the erase, which invalidates the iterator; a later record set aside under the same
  // key replaces the earlier one.
  aside_.insert_or_assign(it->first, it->second);
  records_.erase(it);
}

}  // namespace vintrel
