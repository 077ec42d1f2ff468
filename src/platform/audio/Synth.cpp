#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vintrel {

namespace {

// A sine that glides from `from` to `to` Hz, with a quieter octave above it for colour.
struct Tone {
  float start;   // seconds into the clip
  float length;  // seconds
  float from;
  float to;
  float level;
  float octave = 0.25f;
};

std::size_t Samples(float seconds, int rate) {
  return static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(rate)));
}

void Add(std::vector<float>& out, int rate, const Tone& t) {
  const std::size_t first = Samples(t.start, rate);
  const std::size_t count = Samples(t.length, rate);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  const double dt = 1.0 / rate;
  const double attack = 0.004;
  const double decay = t.length / 4.5;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) * dt;
    const double along = time / t.length;
    const double hz = t.from + (t.to - t.from) * along;
    phase += 2 * std::numbers::pi * hz * dt;
    // Linear attack, exponential decay, and a cosine fade over the last tenth to exactly zero.
    double envelope = std::min(1.0, time / attack) * std::exp(-time / decay);
    if (along > 0.9) envelope *= 0.5 + 0.5 * std::cos(std::numbers::pi * (along - 0.9) / 0.1);
    const double wave = std::sin(phase) + t.octave * std::sin(2 * phase);
    out[first + i] += static_cast<float>(t.level * envelope * wave);
  }
}

// Scales the clip so that its loudest sample is `peak`.
std::vector<float> Normalised(std::vector<float> clip, float peak) {
  float loudest = 0;
  for (float s : clip) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0) {
    for (float& s : clip) s *= peak / loudest;
  }
  return clip;
}

std::vector<float> Make(int rate, std::initializer_list<Tone> tones, float peak) {
  std::vector<float> clip;
  for (const Tone& t : tones) Add(clip, rate, t);
  return Normalised(std::move(clip), peak);
}

// Each point step is a whole tone above the last.
float PointPitch(int step) {
  return 660.0f * std::pow(2.0f, static_cast<float>(step) * 2.0f / 12.0f);
}

}  // namespace

std::size_t SoundBank::Index(Sound sound, int step) {
  const auto s = static_cast<std::size_t>(sound);
  if (sound == Sound::Point) return s + static_cast<std::size_t>(std::clamp(step, 0, kPointSteps - 1));
  return sound < Sound::Point ? s : s + kPointSteps - 1;
}

SoundBank::SoundBank(int sampleRate) : rate_(sampleRate), clips_(kSoundCount + kPointSteps - 1) {
  const int r = rate_;
  clips_[Index(Sound::Move, 0)] = Make(r, {{0, 0.07f, 540, 400, 1, 0.15f}}, 0.22f);
  clips_[Index(Sound::Blocked, 0)] = Make(r, {{0, 0.12f, 150, 105, 1, 0.5f}}, 0.3f);
  for (int step = 0; step < kPointSteps; ++step) {
    const float f = PointPitch(step);
    clips_[Index(Sound::Point, step)] =
        Make(r, {{0, 0.22f, f, f, 1}, {0, 0.22f, f * 1.5f, f * 1.5f, 0.2f, 0}}, 0.32f);
  }
  clips_[Index(Sound::End, 0)] =
      Make(r, {{0, 0.24f, 587, 587, 1}, {0.16f, 0.24f, 494, 494, 1}, {0.32f, 0.5f, 392, 392, 1}}, 0.35f);
  clips_[Index(Sound::Best, 0)] = Make(r,
                                       {{0, 0.16f, 523, 523, 1},
                                        {0.09f, 0.16f, 659, 659, 1},
                                        {0.18f, 0.16f, 784, 784, 1},
                                        {0.27f, 0.5f, 1047, 1047, 1}},
                                       0.38f);
  clips_[Index(Sound::Tap, 0)] = Make(r, {{0, 0.03f, 1400, 1100, 1, 0}}, 0.15f);
}

}  // namespace vintrel
