/*
 * Keeps each record as one text item in browser storage, naming it through Item and caching
 * nothing.
 */
#include "platform/web/WebKeptGameStore.h"

#include <cstdlib>
#include <memory>

#include "platform/web/WebJs.h"

namespace vintrel {

std::optional<std::string> WebKeptGameStore::Read(std::string_view key) const {
  // The text arrives in malloc memory owned here, so every return frees it.
  std::unique_ptr<char, decltype(&std::free)> text(vw_text_get(Item(key).c_str()), &std::free);
  if (!text) return std::nullopt;
  return std::string(text.get());
}

void WebKeptGameStore::Write(std::string_view key, std::string_view record) {
  vw_text_set(Item(key).c_str(), std::string(record).c_str());
}

void WebKeptGameStore::Clear(std::string_view key) {
  vw_text_remove(Item(key).c_str());
}

void WebKeptGameStore::SetAside(std::string_view key) {
  if (const std::optional<std::string> text = Read(key)) {
    vw_text_set((Item(key) + ".bad").c_str(), text->c_str());
  }
  // Last, because Read above needs the item still in place.
  Clear(key);
}

}  // namespace vintrel
