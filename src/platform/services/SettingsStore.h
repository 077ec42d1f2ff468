#pragma once
#include <map>
#include <string>
#include <string_view>

namespace vintrel {

// Persistent integers under string keys; a key never written reads 0.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  // Every stored key and value, sorted by key (dumps, tests).
  virtual std::map<std::string, int, std::less<>> Entries() const = 0;
  // Whether the key was ever written (a 0 read may mean either).
  virtual bool Has(std::string_view key) const { return Entries().contains(key); }
};

class MemorySettingsStore final : public SettingsStore {
 public:
  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::map<std::string, int, std::less<>> Entries() const override { return values_; }
  bool Has(std::string_view key) const override { return values_.contains(key); }

 private:
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace vintrel
