#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "inspect/GameRecorder.h"
#include "platform/input/InputPath.h"

namespace vintrel {

class SettingsStore;

// The page's game as a vintrel-sim script, from the settings it found at launch on; always kept
// (a few bytes a frame of input), handed out by window.vintrelRecording().
class PageRecording final : public InputListener {
 public:
  // Made before the first scene loads: `settings` are what the game will read.
  PageRecording(std::uint64_t seed, std::string_view firstScene, const SettingsStore& settings);

  void Pressed(std::string_view operation) override { recorder_.Press(operation); }
  void LoadingScene(std::string_view name) override { recorder_.LoadScene(name); }
  void Frame(const InputFrame& input) override { recorder_.Frame(input); }
  std::string Text() const { return recorder_.Text(); }

 private:
  GameRecorder recorder_;
};

}  // namespace vintrel
