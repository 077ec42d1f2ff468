#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace vintrel {

// The settings keys that hold best scores. A best only ever goes up, whoever else plays: wherever a
// value written meets one already stored (a save over another instance's file, a tab's write over
// another tab's, a repeated line of a hand-edited file), the higher of the two stays.
class BestKeys {
 public:
  BestKeys() = default;
  explicit BestKeys(std::set<std::string, std::less<>> keys) : keys_(std::move(keys)) {}

  bool Has(std::string_view key) const { return keys_.contains(key); }
  // What the store keeps when `value` is written over `stored` (none: never written).
  int Kept(std::string_view key, std::optional<int> stored, int value) const;
  // Writes `value` under `key` as Kept says.
  void Write(std::map<std::string, int, std::less<>>& values, std::string_view key, int value) const;

 private:
  std::set<std::string, std::less<>> keys_;
};

}  // namespace vintrel
