/*
 * Plays clips through one SDL audio device, opened in the constructor. load() turns a WAV file
 * into 16-bit mono at the device's rate and keeps it by name; start() then hands those samples to
 * the mixer under the caller's voice number, and plays_ maps that number to the mixer's play for
 * later calls. SDL's audio thread pulls the mixed sound through fill(). Since that thread shares
 * the mixer, calls that change it belong between begin() and end(), and a clip must be loaded
 * before it can start.
 */
#include "render/sdl_sound_output.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/irregular_file.h"

namespace ps {

SdlSoundOutput::SdlSoundOutput(std::filesystem::path sounds_dir) : dir_(std::move(sounds_dir)) {
  // SDL counts subsystem starts, so this one is matched by a single quit: below when no device
  // opens, else in the destructor.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  // The clips' own format (tools/sound_gen): kept as they are, a quarter of 16-bit stereo at 44.1 kHz.
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlSoundOutput::fill;
  want.userdata = this;
  // SDL converts to whatever the device takes, so the mixer always works in 16-bit mono.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = have.freq;
}

SdlSoundOutput::~SdlSoundOutput() {
  if (device_ == 0) return;
  // Closing ends the callbacks before the mixer and samples they read are destroyed with the
  // members.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundOutput::fill(void* self, std::uint8_t* stream, int bytes) {
  auto& p = *static_cast<SdlSoundOutput*>(self);
  p.mixer_.mix(reinterpret_cast<std::int16_t*>(stream),
               static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

namespace {

// A WAV file as 16-bit mono at `rate`; empty with the reason in `error` when it cannot be read.
SoundSamples load_wav(const std::filesystem::path& file, int rate, std::string& error) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) {
    error = SDL_GetError();
    return {};
  }
  SDL_AudioCVT cvt{};
  SoundSamples out;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, rate) < 0) {
    error = SDL_GetError();
  } else {
    // SDL converts in place, so the buffer needs room for the largest intermediate form, len_mult
    // times the input.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
    } else {
      // The result may be shorter than the buffer: a len_cvt of 1000 bytes gives 500 samples.
      out.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
      std::memcpy(out.data(), buffer.data(), out.size() * sizeof(std::int16_t));
    }
  }
  SDL_FreeWAV(data);
  return out;
}

int mixer_volume(float gain) {
  return static_cast<int>(gain * AudioMixer::kFullVolume);
}

}  // namespace

bool SdlSoundOutput::load(const std::string& clip) {
  // Failures are kept too, as null, so a bad file is read and reported once.
  auto it = sounds_.find(clip);
  if (it != sounds_.end()) return it->second != nullptr;
  const std::filesystem::path file = dir_ / clip;
  std::unique_ptr<SoundSamples> samples;
  std::string error;
  if (is_irregular_file(file)) {
    error = "not a regular file";
  } else {
    SoundSamples s = load_wav(file, rate_, error);
    if (error.empty()) samples = std::make_unique<SoundSamples>(std::move(s));
  }
  if (!error.empty()) std::fprintf(stderr, "pathsprint: sound %s: %s\n", file.c_str(), error.c_str());
  return sounds_.emplace(clip, std::move(samples)).first->second != nullptr;
}

void SdlSoundOutput::begin() {
  // Holds off fill(), so changes made before end() are heard from the same mixed block.
  SDL_LockAudioDevice(device_);
}

void SdlSoundOutput::end() {
  SDL_UnlockAudioDevice(device_);
}

void SdlSoundOutput::start(std::uint64_t voice, const std::string& clip, bool loop, float gain) {
  auto it = sounds_.find(clip);
  if (it != sounds_.end() && it->second) plays_[voice] = mixer_.play(*it->second, loop, mixer_volume(gain));
}

void SdlSoundOutput::stop(std::uint64_t voice) {
  if (auto it = plays_.find(voice); it != plays_.end()) {
    mixer_.stop(it->second);
    plays_.erase(it);
  }
}

void SdlSoundOutput::let_finish(std::uint64_t voice) {
  // Only the handle is dropped: the mixer plays on, and later stop() or set_gain() calls for this
  // voice do nothing.
  plays_.erase(voice);
}

void SdlSoundOutput::set_gain(std::uint64_t voice, float gain) {
  if (auto it = plays_.find(voice); it != plays_.end()) mixer_.set_volume(it->second, mixer_volume(gain));
}

void SdlSoundOutput::rewind_once_only() {
  mixer_.rewind_once_only();
}

void SdlSoundOutput::set_paused(bool paused) {
  // SDL opens a device paused, so nothing is heard until this is called with false.
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace ps
