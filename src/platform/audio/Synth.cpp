#include "platform/audio/Synth.h"

#include <algorithm>

namespace vintrel {

namespace {

// Plain arithmetic only: the sounds need no library maths (which the page would have to carry).

constexpr double kTau = 6.283185307179586;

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
  return static_cast<std::size_t>(seconds * static_cast<float>(rate)) + 1;
}

void Add(std::vector<float>& out, int rate, const Tone& t) {
  const std::size_t first = Samples(t.start, rate);
  const std::size_t count = Samples(t.length, rate);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  const std::size_t attack = static_cast<std::size_t>(rate) / 250;  // 4 ms
  // The sine turns as a unit phasor (c, s), rotated a step each sample: for the small steps of
  // audible pitches a short series gives the step's cosine and sine closely enough.
  double c = 1;
  double s = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double along = static_cast<double>(i) / static_cast<double>(count - 1);
    const double w = kTau * (t.from + (t.to - t.from) * along) / rate;
    const double w2 = w * w;
    const double cw = 1 - w2 / 2 * (1 - w2 / 12 * (1 - w2 / 30));
    const double sw = w * (1 - w2 / 6 * (1 - w2 / 20 * (1 - w2 / 42)));
    const double nc = c * cw - s * sw;
    s = s * cw + c * sw;
    c = nc;
    const double norm = 1.5 - 0.5 * (c * c + s * s);  // keeps the phasor on the unit circle
    c *= norm;
    s *= norm;
    // A short linear attack, then a decay that reaches exactly zero at the end.
    const double rest = 1 - along;
    const double envelope =
        std::min(1.0, static_cast<double>(i) / static_cast<double>(attack)) * rest * rest * rest;
    const double wave = s + t.octave * 2 * s * c;  // sin(2x) = 2 sin x cos x
    out[first + i] += static_cast<float>(t.level * envelope * wave);
  }
}

// Scales the clip so that its loudest sample is `peak`.
std::vector<float> Normalised(std::vector<float> clip, float peak) {
  float loudest = 0;
  for (float v : clip) loudest = std::max(loudest, v < 0 ? -v : v);
  if (loudest > 0) {
    for (float& v : clip) v *= peak / loudest;
  }
  return clip;
}

// A clip: up to four tones, scaled to its peak.
struct Recipe {
  Sound sound;
  float peak;
  int tones;
  Tone tone[4];
};

constexpr Recipe kRecipes[] = {
    {Sound::Move, 0.22f, 1, {{0, 0.07f, 540, 400, 1, 0.15f}}},
    {Sound::Blocked, 0.3f, 1, {{0, 0.12f, 150, 105, 1, 0.5f}}},
    {Sound::Point, 0.32f, 2, {{0, 0.22f, 660, 660, 1}, {0, 0.22f, 990, 990, 0.2f, 0}}},
    {Sound::End,
     0.35f,
     3,
     {{0, 0.24f, 587, 587, 1}, {0.16f, 0.24f, 494, 494, 1}, {0.32f, 0.5f, 392, 392, 1}}},
    {Sound::Best,
     0.38f,
     4,
     {{0, 0.16f, 523, 523, 1},
      {0.09f, 0.16f, 659, 659, 1},
      {0.18f, 0.16f, 784, 784, 1},
      {0.27f, 0.5f, 1047, 1047, 1}}},
    {Sound::Tap, 0.15f, 1, {{0, 0.03f, 1400, 1100, 1, 0}}},
};

// `pitch` raises every tone of the recipe by that ratio.
std::vector<float> Make(int rate, const Recipe& recipe, float pitch) {
  std::vector<float> clip;
  for (int i = 0; i < recipe.tones; ++i) {
    Tone t = recipe.tone[i];
    t.from *= pitch;
    t.to *= pitch;
    Add(clip, rate, t);
  }
  return Normalised(std::move(clip), recipe.peak);
}

// Each point step is a whole tone above the last (2^(k/6)).
constexpr float kWholeTones[kPointSteps] = {1.0f,      1.122462f, 1.259921f, 1.414214f,
                                            1.587401f, 1.781797f, 2.0f,      2.244924f};

}  // namespace

std::size_t SoundBank::Index(Sound sound, int step) {
  const auto s = static_cast<std::size_t>(sound);
  if (sound == Sound::Point) return s + static_cast<std::size_t>(std::clamp(step, 0, kPointSteps - 1));
  return sound < Sound::Point ? s : s + kPointSteps - 1;
}

SoundBank::SoundBank(int sampleRate) : rate_(sampleRate), clips_(kSoundCount + kPointSteps - 1) {
  for (const Recipe& r : kRecipes) {
    const int steps = r.sound == Sound::Point ? kPointSteps : 1;
    for (int step = 0; step < steps; ++step) clips_[Index(r.sound, step)] = Make(rate_, r, kWholeTones[step]);
  }
}

}  // namespace vintrel
