/*
 * Decides which value a settings key keeps when one is written over another.
 */
#include "platform/services/BestKeys.h"

#include <algorithm>

namespace vintrel {

// With 7 stored, writing 5 leaves 7 under a best key and 5 under another.
int BestKeys::Kept(std::string_view key, std::optional<int> stored, int value) const {
  return stored && Has(key) ? std::max(*stored, value) : value;
}

void BestKeys::Write(std::map<std::string, int, std::less<>>& values, std::string_view key, int value) const {
  const auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), value);
  } else {
    it->second = Kept(key, it->second, value);
  }
}

}  // namespace vintrel
