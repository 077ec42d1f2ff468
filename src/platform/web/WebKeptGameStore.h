#pragma once
#include <optional>
#include <string>

#include "platform/services/KeptGameStore.h"

namespace vintrel {

// The browser's kept games: one localStorage item per key under `prefix` ("vintrel-kept:Kept4"),
// read afresh each time, so a tab sees the last move another tab of the page kept; each tab writes
// only the grids it plays, and the last to move wins. A record set aside goes to the same name
// with ".bad" after it. When the browser refuses storage no game is kept.
class WebKeptGameStore final : public KeptGameStore {
 public:
  explicit WebKeptGameStore(std::string prefix) : prefix_(std::move(prefix)) {}

  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, std::string_view record) override;
  void Clear(std::string_view key) override;
  void SetAside(std::string_view key) override;

 private:
  std::string Item(std::string_view key) const { return prefix_ + std::string(key); }

  std::string prefix_;
};

}  // namespace vintrel
