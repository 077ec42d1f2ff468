#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vintrel {

// The running games kept across launches: one text record under each grid's key, written after
// every move and cleared when the game ends. The store only keeps the text; the game checks it
// when it reads it. It also carries, from the menu to the game scene it opens, which grid's
// Continue was pressed.
class KeptGameStore {
 public:
  virtual ~KeptGameStore() = default;
  // The record as stored now (another instance's last save included), or none.
  virtual std::optional<std::string> Read(std::string_view key) const = 0;
  virtual void Write(std::string_view key, std::string_view record) = 0;
  virtual void Clear(std::string_view key) = 0;
  // A record that did not read back is moved out of the way, kept for a look but never read again.
  virtual void SetAside(std::string_view key) = 0;

  // The next game scene plays on from the kept game of `grid`.
  void HandOver(int grid) { handedOver_ = grid; }
  std::optional<int> TakeHandOver() { return std::exchange(handedOver_, std::nullopt); }

 private:
  std::optional<int> handedOver_;
};

// Tests and the headless driver: records in memory, those set aside too.
class MemoryKeptGameStore final : public KeptGameStore {
 public:
  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, std::string_view record) override;
  void Clear(std::string_view key) override;
  void SetAside(std::string_view key) override;
  const std::map<std::string, std::string, std::less<>>& setAside() const { return aside_; }

 private:
  std::map<std::string, std::string, std::less<>> records_;
  std::map<std::string, std::string, std::less<>> aside_;
};

}  // namespace vintrel
