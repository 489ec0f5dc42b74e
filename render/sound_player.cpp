#include "render/sound_player.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "engine/irregular_file.h"
#include "game/player_options.h"

namespace ps {

SoundPlayer::SoundPlayer(std::filesystem::path sounds_dir) : dir_(std::move(sounds_dir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  // The clips' own format (tools/sound_gen): kept as they are, a quarter of 16-bit stereo at 44.1 kHz.
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SoundPlayer::fill;
  want.userdata = this;
  // SDL converts to whatever the device takes, so the mixer always works in 16-bit mono.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = have.freq;
}

SoundPlayer::~SoundPlayer() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::fill(void* self, std::uint8_t* stream, int bytes) {
  auto& p = *static_cast<SoundPlayer*>(self);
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
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
    } else {
      out.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
      std::memcpy(out.data(), buffer.data(), out.size() * sizeof(std::int16_t));
    }
  }
  SDL_FreeWAV(data);
  return out;
}

}  // namespace

const SoundSamples* SoundPlayer::sound(const std::string& clip) {
  auto it = sounds_.find(clip);
  if (it != sounds_.end()) return it->second.get();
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
  return sounds_.emplace(clip, std::move(samples)).first->second.get();
}

int SoundPlayer::level(float volume, bool loop) const {
  const int percent = loop ? music_percent_ : effects_percent_;
  return static_cast<int>(volume * static_cast<float>(AudioMixer::kFullVolume * percent) /
                          static_cast<float>(PlayerOptions::kFullVolume));
}

void SoundPlayer::sync(Engine& e, bool frozen) {
  if (device_ == 0) return;
  const SoundCues::Changes changes = cues_.look(e);
  const PlayerOptions options = player_options(e);
  const bool levels_change =
      options.music_volume != music_percent_ || options.effects_volume != effects_percent_;
  music_percent_ = options.music_volume;
  effects_percent_ = options.effects_volume;
  // Clips are read from disk out here, never while the device waits on its lock.
  std::vector<const SoundSamples*> samples;
  samples.reserve(changes.starts.size());
  for (const auto& start : changes.starts) samples.push_back(sound(start.clip));
  const bool freezes = frozen && !frozen_;
  if (freezes || levels_change || !changes.stops.empty() || !changes.starts.empty() ||
      !changes.volumes.empty()) {
    SDL_LockAudioDevice(device_);
    // A jingle cut by the freeze starts again when it ends, and its source's end on the game clock, which
    // runs on under the freeze, does not stop it.
    if (freezes) mixer_.rewind_once_only();
    for (std::uint64_t voice : changes.stops) {
      auto it = plays_.find(voice);
      if (it == plays_.end()) continue;
      if (!frozen || it->second.loop) mixer_.stop(it->second.play);
      plays_.erase(it);
    }
    for (std::size_t i = 0; i < changes.starts.size(); ++i) {
      const auto& start = changes.starts[i];
      if (samples[i])
        plays_[start.voice] = {mixer_.play(*samples[i], start.loop, level(start.volume, start.loop)),
                               start.loop, start.volume};
    }
    for (const auto& v : changes.volumes)
      if (auto it = plays_.find(v.voice); it != plays_.end()) it->second.volume = v.volume;
    if (levels_change || !changes.volumes.empty())
      for (const auto& [voice, play] : plays_) mixer_.set_volume(play.play, level(play.volume, play.loop));
    SDL_UnlockAudioDevice(device_);
  }
  frozen_ = frozen;
  const bool pause = frozen || e.audio_paused();
  if (pause != paused_) SDL_PauseAudioDevice(device_, pause ? 1 : 0);
  paused_ = pause;
}

}  // namespace ps
