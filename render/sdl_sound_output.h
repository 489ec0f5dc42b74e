// The desktop's sound output: our mixer on an SDL audio device, the clips read from WAV files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/audio_mixer.h"
#include "render/sound_output.h"

namespace ps {

class SdlSoundOutput : public SoundOutput {
 public:
  // Opens the audio device; without one every call does nothing.
  explicit SdlSoundOutput(std::filesystem::path sounds_dir);
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  bool available() const override { return device_ != 0; }
  bool load(const std::string& clip) override;
  // The device's lock is held from begin() to end() only.
  void begin() override;
  void end() override;
  void start(std::uint64_t voice, const std::string& clip, bool loop, float gain) override;
  void stop(std::uint64_t voice) override;
  void let_finish(std::uint64_t voice) override;
  void set_gain(std::uint64_t voice, float gain) override;
  void rewind_once_only() override;
  void set_paused(bool paused) override;

 private:
  static void fill(void* self, std::uint8_t* stream, int bytes);

  std::filesystem::path dir_;
  std::uint32_t device_ = 0;
  int rate_ = 0;
  AudioMixer mixer_;  // touched by the device's thread: only under the device lock
  // Null for a clip that cannot be read.
  std::map<std::string, std::unique_ptr<SoundSamples>, std::less<>> sounds_;
  std::unordered_map<std::uint64_t, AudioMixer::Play> plays_;
};

}  // namespace ps
