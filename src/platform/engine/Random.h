#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace vintrel {

// PCG32 (XSH RR): small, fast and the same on every compiler and in the browser, so a seed
// replays the same game everywhere.
class Pcg32 {
 public:
  explicit Pcg32(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t Next();
  // The whole state: a generator given it draws on exactly as the one it came from.
  std::uint64_t state() const { return state_; }
  void SetState(std::uint64_t state) { state_ = state; }

 private:
  std::uint64_t state_ = 0;
  static constexpr std::uint64_t kInc = 1442695040888963407ULL;
};

// The game's one random source. Tests can queue exact draws; a queued value that lies outside the
// range of the draw that takes it is recorded as an error (the value is then clamped into range).
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : pcg_(seed) {}
  void Seed(std::uint64_t seed) { pcg_.Seed(seed); }
  // The seeded source's state (queued draws are not part of it), for a game kept across launches.
  std::uint64_t State() const { return pcg_.state(); }
  void SetState(std::uint64_t state) { pcg_.SetState(state); }

  // Uniform integer in [lo, hi); lo when the range is empty.
  int Range(int lo, int hi);

  void Queue(int value) { queued_.push_back(value); }
  void ClearQueue() { queued_.clear(); }
  std::size_t QueuedCount() const { return queued_.size(); }
  std::optional<std::string> TakeError();

 private:
  Pcg32 pcg_;
  std::deque<int> queued_;
  std::optional<std::string> error_;
};

}  // namespace vintrel
