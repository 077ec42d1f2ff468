#pragma once
#include <functional>
#include <string>

#include "platform/services/SettingsStore.h"

namespace vintrel {

class Log;

// The browser's settings: localStorage, one item per key under `prefix` ("vintrel:HighScore3" ->
// "12"). Every value is also kept in memory, so when the browser refuses storage (private mode, a
// full quota, storage switched off, a page that makes every call throw) the game plays on and
// keeps its settings until the page closes. The refusal is logged once.
class WebSettingsStore final : public SettingsStore {
 public:
  WebSettingsStore(std::string prefix, Log& log);

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::map<std::string, int, std::less<>> Entries() const override { return values_; }

  // False once the browser has refused a read or a write: values last for this visit only.
  bool persistent() const { return persistent_; }
  // `tell` runs once, when the browser first refuses (at once if it already has).
  void WhenRefused(std::function<void()> tell);

 private:
  void Load();
  void Refused(std::string_view what);

  std::string prefix_;
  Log& log_;
  std::map<std::string, int, std::less<>> values_;
  bool persistent_ = true;
  std::function<void()> tell_;
};

}  // namespace vintrel
