/*
 * Checks the game's sound clips as plain samples, and the mixing of several clips into one output
 * buffer. EveryClip supplies the pairs of sound and step that the bank tests walk to check level,
 * length, quiet ends and place in the bank. Pitch is judged by counting zero crossings. The mixer
 * tests start clips and then pull blocks, since a clip advances only as blocks are mixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace vintrel {
namespace {

// Point has kPointSteps clips and every other sound has one, at step 0. The cast needs the values
// of Sound to run from 0 without gaps.
std::vector<std::pair<Sound, int>> EveryClip() {
  std::vector<std::pair<Sound, int>> all;
  for (int s = 0; s < kSoundCount; ++s) {
    const auto sound = static_cast<Sound>(s);
    const int steps = sound == Sound::Point ? kPointSteps : 1;
    for (int step = 0; step < steps; ++step) all.emplace_back(sound, step);
  }
  return all;
}

TEST(SoundBank, EveryClipIsSoftAndStartsAndEndsInSilence) {
  const SoundBank bank;
  EXPECT_EQ(EveryClip().size(), bank.size());
  for (const auto& [sound, step] : EveryClip()) {
    SCOPED_TRACE(std::string(SoundName(sound)) + " " + std::to_string(step));
    const std::vector<float>& clip = bank.Clip(sound, step);
    ASSERT_GT(clip.size(), 100u);
    EXPECT_LT(clip.size(), static_cast<std::size_t>(bank.sampleRate()));  // short: under a second
    float peak = 0;
    for (float s : clip) {
      // A NaN would slip through the peak, because std::max(peak, NaN) keeps peak, so each sample
      // is tested first.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_LE(peak, 1.0f) << "above full scale";
    EXPECT_LE(peak, 0.5f) << "not soft";
    EXPECT_GT(peak, 0.05f) << "silent";
    // No click: the first and last samples are near zero.
    EXPECT_LT(std::abs(clip.front()), 0.01f);
    EXPECT_LT(std::abs(clip.back()), 0.01f);
  }
}

TEST(SoundBank, ClipsHaveAPlaceEachInTheBank) {
  std::vector<bool> used(SoundBank{}.size(), false);
  for (const auto& [sound, step] : EveryClip()) {
    const std::size_t i = SoundBank::Index(sound, step);
    ASSERT_LT(i, used.size());
    EXPECT_FALSE(used[i]) << SoundName(sound) << " " << step;
    used[i] = true;
  }
}

// Upward zero crossings over the clip's first 0.1 s: its pitch.
int Crossings(const std::vector<float>& clip, int rate) {
  int n = 0;
  for (std::size_t i = 1; i < static_cast<std::size_t>(rate / 10) && i < clip.size(); ++i) {
    // A tone of 440 Hz gives about 44 crossings in 0.1 s. One crossing is therefore worth about 10
    // Hz, and steps closer than that could count the same.
    if (clip[i - 1] < 0 && clip[i] >= 0) ++n;
  }
  return n;
}

TEST(SoundBank, EachPointStepIsHigherThanTheLast) {
  const SoundBank bank;
  int last = 0;
  for (int step = 0; step < kPointSteps; ++step) {
    const int pitch = Crossings(bank.Clip(Sound::Point, step), bank.sampleRate());
    EXPECT_GT(pitch, last) << step;
    last = pitch;
  }
  // A step past the last stays on the last.
  EXPECT_EQ(&bank.Clip(Sound::Point, kPointSteps + 3), &bank.Clip(Sound::Point, kPointSteps - 1));
}

TEST(Mixer, ManyClipsAtOnceStayWithinFullScale) {
  const SoundBank bank;
  Mixer mixer;
  // The same clip twenty times over adds up in step. With a peak above 0.05 each, a bare sum would
  // pass 1.0, so the mixer has to hold it down.
  for (int i = 0; i < 20; ++i) mixer.Start(bank.Clip(Sound::Best));
  std::vector<float> out(4096);
  float peak = 0;
  while (mixer.playing()) {
    mixer.Mix(out);
    for (float s : out) peak = std::max(peak, std::abs(s));
  }
  EXPECT_LE(peak, 1.0f);
  // The lower bound shows that the limit is not met by muting the mix.
  EXPECT_GT(peak, 0.3f);
}

TEST(Mixer, PlaysAClipOnceAndThenSilence) {
  const std::vector<float> clip{0.5f, -0.25f, 0.125f};
  Mixer mixer;
  mixer.Start(clip);
  // The 9s show that Mix overwrites the buffer rather than adding to it. Three samples in blocks
  // of two leave one sample and a zero for the second block.
  std::vector<float> out(2, 9.0f);
  mixer.Mix(out);
  EXPECT_EQ(out, (std::vector<float>{0.5f, -0.25f}));
  mixer.Mix(out);
  EXPECT_EQ(out, (std::vector<float>{0.125f, 0}));
  EXPECT_FALSE(mixer.playing());
  mixer.Mix(out);
  EXPECT_EQ(out, (std::vector<float>{0, 0}));
}

}  // namespace
}  // namespace vintrel
