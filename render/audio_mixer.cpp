/*
 * Hands sounds to channels and sums those into 16-bit output. A channel is free exactly when its
 * sound pointer is null, and each play takes a fresh serial, so a Play kept after its channel was
 * freed or reused matches nothing and stop or set_volume does nothing with it.
 */
#include "render/audio_mixer.h"

#include <algorithm>

namespace ps {

AudioMixer::Play AudioMixer::play(const SoundSamples& sound, bool loop, int volume) {
  for (int i = 0; i < kChannels; ++i) {
    Channel& c = channels_[static_cast<std::size_t>(i)];
    if (c.sound) continue;
    c = {&sound, 0, loop, std::clamp(volume, 0, kFullVolume), next_serial_++};
    return {i, c.serial};
  }
  return {};
}

bool AudioMixer::playing(Play p) const {
  return p.channel >= 0 && p.channel < kChannels && channels_[static_cast<std::size_t>(p.channel)].sound &&
         channels_[static_cast<std::size_t>(p.channel)].serial == p.serial;
}

void AudioMixer::stop(Play p) {
  if (playing(p)) channels_[static_cast<std::size_t>(p.channel)].sound = nullptr;
}

void AudioMixer::set_volume(Play p, int volume) {
  if (playing(p)) channels_[static_cast<std::size_t>(p.channel)].volume = std::clamp(volume, 0, kFullVolume);
}

void AudioMixer::rewind_once_only() {
  for (Channel& c : channels_)
    if (c.sound && !c.loop) c.at = 0;
}

void AudioMixer::mix(std::int16_t* out, std::size_t samples) {
  // Summing in 32 bits leaves the clipping to the end, where a later channel can still bring a
  // loud sum back into range.
  sum_.assign(samples, 0);
  for (Channel& c : channels_) {
    if (!c.sound) continue;
    const SoundSamples& s = *c.sound;
    for (std::size_t i = 0; i < samples; ++i) {
      if (c.at == s.size()) {
        if (!c.loop || s.empty()) break;
        c.at = 0;
      }
      // At volume 64 a sample of 1000 adds 1000 * 64 / 128 = 500.
      sum_[i] += s[c.at++] * c.volume / kFullVolume;
    }
    // A once-only sound ending exactly with the buffer frees its channel here, not a mix later.
    if (c.at == s.size() && (!c.loop || s.empty())) c.sound = nullptr;
  }
  for (std::size_t i = 0; i < samples; ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace ps
