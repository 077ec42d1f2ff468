/*
 * Reads and writes integer settings as single items of the browser's storage, with two maps behind
 * it: seen_ answers when a read is refused, and pending_ holds values not yet stored. The
 * constructor fills seen_, later reads go through Stored, which refreshes it, and a SetInt on a
 * settings key tries to store everything pending. News from other tabs comes in through the
 * exported function once Install has registered this object, and may put a lowered best back.
 */
#include "platform/web/WebSettingsStore.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/services/Log.h"
#include "platform/services/SettingsText.h"
#include "platform/web/Export.h"
#include "platform/web/WebJs.h"

extern "C" VINTREL_WEB_EXPORT void vintrel_web_storage_changed(vintrel::WebSettingsStore* store,
                                                               const char* key) {
  store->OtherTabChanged(key);
}

namespace vintrel {

WebSettingsStore::WebSettingsStore(std::string prefix, Log& log, BestKeys bests)
    : prefix_(std::move(prefix)), log_(log), bests_(std::move(bests)) {
  // Fills seen_ up front, so a later refusal has values to fall back on. tell_ is still unset
  // here; WhenRefused reports a refusal met this early.
  Load();
}

void WebSettingsStore::Load() {
  int skipped = 0;
  std::unique_ptr<char, decltype(&std::free)> names(vw_storage_keys(prefix_.c_str(), &skipped), &std::free);
  if (!names) {
    Refused("read");
    return;
  }
  std::string_view rest(names.get());
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view key = rest.substr(0, end);
    // The last name may have no newline after it: npos + 1 would wrap to 0, remove nothing and
    // loop for ever.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    int value = 0;
    const Item item = ReadItem(key, value);
    if (item == Item::Read) seen_.insert_or_assign(std::string(key), value);
    if (item == Item::NotAnInteger) ++skipped;
  }
  // Someone else's item under our prefix, or one edited by hand: the game reads 0 for it and
  // leaves it as it is until it writes that key itself.
  if (skipped > 0) {
    log_.Line("settings: skipped " + std::to_string(skipped) + " stored item" + (skipped == 1 ? "" : "s") +
              " that " + (skipped == 1 ? "is" : "are") + " not an integer setting");
  }
}

WebSettingsStore::Item WebSettingsStore::ReadItem(std::string_view key, int& value) const {
  const std::string item = prefix_ + std::string(key);
  switch (vw_storage_get(item.c_str(), &value)) {
    case 1:
      return Item::Read;
    case 0:
      return Item::Missing;
    case 2:
      return Item::NotAnInteger;
    default:
      Refused("read");
      return Item::Refused;
  }
}

std::optional<int> WebSettingsStore::Stored(std::string_view key) const {
  int value = 0;
  switch (ReadItem(key, value)) {
    case Item::Read:
      seen_.insert_or_assign(std::string(key), value);
      return value;
    case Item::Missing:
    case Item::NotAnInteger:
      // The browser did answer, so the old value is forgotten and cannot come back at the next
      // refusal.
      seen_.erase(std::string(key));
      return std::nullopt;
    case Item::Refused:
      break;
  }
  // Only a refused read gets here.
  const auto it = seen_.find(key);
  return it == seen_.end() ? std::nullopt : std::optional<int>(it->second);
}

int WebSettingsStore::GetInt(std::string_view key) const {
  const std::optional<int> stored = IsSettingsKey(key) ? Stored(key) : std::nullopt;
  const auto mine = pending_.find(key);
  // A value still waiting counts over the stored one, but for a best the higher counts: 50 stored
  // and 40 pending gives 50.
  if (mine != pending_.end()) return bests_.Kept(key, stored, mine->second);
  return stored.value_or(0);
}

std::map<std::string, int, std::less<>> WebSettingsStore::Entries() const {
  int skipped = 0;
  std::unique_ptr<char, decltype(&std::free)> names(vw_storage_keys(prefix_.c_str(), &skipped), &std::free);
  std::map<std::string, int, std::less<>> all;
  if (names) {
    std::string_view rest(names.get());
    while (!rest.empty()) {
      const auto end = rest.find('\n');
      const std::string_view key = rest.substr(0, end);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      if (const std::optional<int> value = Stored(key)) all.insert_or_assign(std::string(key), *value);
    }
  } else {
    Refused("read");
    all = seen_;
  }
  // Last, so that waiting values count over what storage gave, by the same rule for bests.
  for (const auto& [key, value] : pending_) bests_.Write(all, key, value);
  return all;
}

void WebSettingsStore::SetInt(std::string_view key, int value) {
  if (!IsSettingsKey(key)) {
    // No item could be read back under it: this visit only.
    pending_.insert_or_assign(std::string(key), value);
    return;
  }
  // Replaces an older refused value of the same key, so only the newest is tried.
  pending_.insert_or_assign(std::string(key), value);
  // The changes the browser refused before go with this one.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (IsSettingsKey(it->first) && WriteItem(it->first, it->second)) {
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

bool WebSettingsStore::WriteItem(std::string_view key, int value) {
  // Read again just before: another tab may have stored a higher best since this one last looked.
  const std::optional<int> stored = Stored(key);
  const int kept = bests_.Kept(key, stored, value);
  // Nothing to write: a best of 40 against a stored 50 keeps 50, and the caller can drop the 40.
  if (stored == kept) return true;
  const std::string item = prefix_ + std::string(key);
  if (vw_storage_set(item.c_str(), kept) == 0) {
    Refused("write");
    return false;
  }
  Works();
  seen_.insert_or_assign(std::string(key), kept);
  return true;
}

void WebSettingsStore::OtherTabChanged(std::string_view key) {
  if (key.empty()) seen_.clear();
  if (!key.empty() && bests_.Has(key)) {
    // Taken before Stored runs, which overwrites or erases this entry. If this tab last saw 50 and
    // the item now holds 40, the 50 is written back.
    const auto before = seen_.find(key);
    const std::optional<int> mine = before == seen_.end() ? std::nullopt : std::optional<int>(before->second);
    const std::optional<int> now = Stored(key);
    // Two tabs that read the same best and stored at once: the lower one was written last.
    if (mine && (!now || *now < *mine)) WriteItem(key, *mine);
  }
  if (changed_) changed_();
}

void WebSettingsStore::Install() {
  vw_storage_watch(prefix_.c_str(), this);
}

void WebSettingsStore::WhenRefused(std::function<void()> tell) {
  tell_ = std::move(tell);
  if (refusing_ && tell_) tell_();
}

void WebSettingsStore::Refused(std::string_view what) const {
  // The flag goes up before tell_ runs, so a callback that reads settings and is refused again
  // returns here instead of recursing.
  if (std::exchange(refusing_, true)) return;
  if (tell_) tell_();
  log_.Line("settings: the browser refused to " + std::string(what) +
            " local storage; settings last until the page closes unless it lets them be kept again");
}

// Only a write that works again counts: a browser that reads but keeps nothing still refuses.
void WebSettingsStore::Works() {
  refusing_ = false;
}

}  // namespace vintrel
