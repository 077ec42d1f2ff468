#include "platform/audio/Mixer.h"

#include <algorithm>

namespace vintrel {

void Mixer::Start(const std::vector<float>& clip) {
  if (clip.empty()) return;
  if (voices_.size() == kVoices) voices_.erase(voices_.begin());
  voices_.push_back({&clip, 0});
}

void Mixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& v : voices_) {
    const std::size_t n = std::min(out.size(), v.clip->size() - v.at);
    for (std::size_t i = 0; i < n; ++i) out[i] += (*v.clip)[v.at + i];
    v.at += n;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.at >= v.clip->size(); });
  // Soft clips seldom add up to full scale, but several at once may: hold them there.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace vintrel
