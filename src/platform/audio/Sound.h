#pragma once
#include <cstdint>
#include <string_view>

namespace vintrel {

// The feedback's sounds, synthesized at start-up (Synth.h).
enum class Sound : std::uint8_t { Move, Blocked, Point, End, Best, Tap };
inline constexpr int kSoundCount = 6;
// Points in quick succession climb this many pitch steps, then stay on the last.
inline constexpr int kPointSteps = 8;

std::string_view SoundName(Sound sound);

// A backend's audio out, or a record of what would have played.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // `step` is a point's pitch step (0 .. kPointSteps - 1); 0 for the other sounds.
  virtual void Play(Sound sound, int step) = 0;
};

// A backend's vibration motor, or a record of the pulses.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Pulse(int milliseconds) = 0;
};

}  // namespace vintrel
