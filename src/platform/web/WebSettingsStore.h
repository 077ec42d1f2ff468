#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/services/BestKeys.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

class Log;

// The browser's settings: localStorage, one item per key under `prefix` ("vintrel:HighScore3" ->
// "12"). Every read asks the browser, so it sees what another tab of the page stored; each item is
// read on its own, and one that holds no integer, or whose name is no settings key, is skipped and
// left as it is. A best (see BestKeys.h) is re-read before it is written and only ever raised; a
// tab that finds its best lowered by another (two games ending at once) writes the higher back.
// When the browser refuses storage (private mode, a full quota, storage switched off, a page that
// makes every call throw) the game plays on with its values in memory, tries again at each change,
// and says so on the log and to `WhenRefused` each time the browser begins refusing.
class WebSettingsStore final : public SettingsStore {
 public:
  WebSettingsStore(std::string prefix, Log& log, BestKeys bests = {});

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::map<std::string, int, std::less<>> Entries() const override;

  // `tell` runs each time the browser begins refusing (at once if it already does).
  void WhenRefused(std::function<void()> tell);
  // Another tab changed the item of `key` (empty: it cleared them all): `changed` runs after a best
  // that it lowered has been written back. Install hears of them from the page.
  void OtherTabChanged(std::string_view key);
  void Install();
  void WhenChanged(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  enum class Item { Read, Missing, NotAnInteger, Refused };

  void Load();
  Item ReadItem(std::string_view key, int& value) const;
  // The stored value of `key` now, or the one last read when the browser refuses.
  std::optional<int> Stored(std::string_view key) const;
  bool WriteItem(std::string_view key, int value);
  void Refused(std::string_view what) const;
  void Works();

  std::string prefix_;
  Log& log_;
  BestKeys bests_;
  mutable std::map<std::string, int, std::less<>> seen_;  // each key as last read or written
  std::map<std::string, int, std::less<>> pending_;       // written here, refused by the browser
  mutable bool refusing_ = false;
  std::function<void()> tell_;
  std::function<void()> changed_;
};

}  // namespace vintrel
