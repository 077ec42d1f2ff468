/*
 * Keeps integer settings in a map that is filled from browser storage once, in the constructor,
 * and answers every read. SetInt changes the map first and then writes the item through. The first
 * refusal, of a read or a write, clears persistent_, and from then on sets change the map alone.
 */
#include "platform/web/WebSettingsStore.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/services/Log.h"
#include "platform/services/SettingsText.h"
#include "platform/web/WebJs.h"

namespace vintrel {

namespace {

bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so "12x" yields 12 with ptr short of the
  // end and is turned down here.
  return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace

WebSettingsStore::WebSettingsStore(std::string prefix, Log& log) : prefix_(std::move(prefix)), log_(log) {
  Load();
}

void WebSettingsStore::Load() {
  // Null counts as a refusal, while an empty text only means that nothing is stored.
  const std::unique_ptr<char, decltype(&std::free)> text(vw_storage_load(prefix_.c_str()), &std::free);
  if (!text) {
    Refused("read");
    return;
  }
  std::string_view rest(text.get());
  bool skipped = false;
  while (!rest.empty()) {
    const auto keyEnd = rest.find('\n');
    // The text is key and value lines in turn: "A\n12\n" gives keyEnd 1 and valueEnd 4. Without a
    // first newline, keyEnd + 1 wraps to 0, and the next line ends the loop.
    const auto valueEnd = rest.find('\n', keyEnd + 1);
    if (keyEnd == std::string_view::npos || valueEnd == std::string_view::npos) break;
    const std::string_view key = rest.substr(0, keyEnd);
    const std::string_view value = rest.substr(keyEnd + 1, valueEnd - keyEnd - 1);
    rest.remove_prefix(valueEnd + 1);
    int number = 0;
    if (IsSettingsKey(key) && ParseInt(value, number)) {
      values_.emplace(key, number);
    } else {
      skipped = true;
    }
  }
  // Someone else's item under our prefix, or one edited by hand: the game reads 0 for it.
  if (skipped) log_.Line("settings: skipped stored items that are not integer settings");
}

int WebSettingsStore::GetInt(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void WebSettingsStore::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  if (!persistent_) return;
  const std::string item = prefix_ + std::string(key);
  if (vw_storage_set(item.c_str(), value) == 0) Refused("write");
}

void WebSettingsStore::WhenRefused(std::function<void()> tell) {
  tell_ = std::move(tell);
  if (!persistent_ && tell_) std::exchange(tell_, nullptr)();
}

void WebSettingsStore::Refused(std::string_view what) {
  persistent_ = false;
  // Emptied before the call, so it can't run twice. A refusal during construction finds it empty,
  // and WhenRefused makes up for that.
  if (tell_) std::exchange(tell_, nullptr)();
  log_.Line("settings: the browser refused to " + std::string(what) +
            " local storage; settings last until the page closes");
}

}  // namespace vintrel
