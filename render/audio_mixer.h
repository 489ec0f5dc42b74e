// Mixes the playing sounds into the audio device's buffer: a fixed set of channels, each one sound at a
// volume, looped or once; 16-bit samples in the device's rate and layout.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ps {

// 16-bit samples as the device takes them.
using SoundSamples = std::vector<std::int16_t>;

class AudioMixer {
 public:
  static constexpr int kChannels = 24;
  static constexpr int kFullVolume = 128;

  // A channel and the play it holds, so a stop never reaches the next sound given that channel.
  struct Play {
    int channel = -1;
    std::uint64_t serial = 0;
  };

  // Starts `sound` (which must outlive its play) on a free channel; channel -1 when all are busy.
  Play play(const SoundSamples& sound, bool loop, int volume);
  bool playing(Play p) const;
  void stop(Play p);
  void set_volume(Play p, int volume);
  // Sends every sound that plays once back to its start, to be heard whole when the mix goes on.
  void rewind_once_only();
  // Writes the sum of every playing channel into `out` (`samples` of them), clipped to 16 bits.
  void mix(std::int16_t* out, std::size_t samples);

 private:
  struct Channel {
    const SoundSamples* sound = nullptr;
    std::size_t at = 0;
    bool loop = false;
    int volume = kFullVolume;
    std::uint64_t serial = 0;
  };
  std::array<Channel, kChannels> channels_{};
  std::uint64_t next_serial_ = 1;
  std::vector<std::int32_t> sum_;
};

}  // namespace ps
