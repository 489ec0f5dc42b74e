#include "render/sound_player.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/irregular_file.h"

namespace ps {

SoundPlayer::SoundPlayer(std::filesystem::path sounds_dir) : dir_(std::move(sounds_dir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(24);
  open_ = true;
}

SoundPlayer::~SoundPlayer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundPlayer::chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  const std::filesystem::path file = dir_ / clip;
  Mix_Chunk* c = nullptr;
  if (is_irregular_file(file)) {
    std::fprintf(stderr, "pathsprint: sound %s: not a regular file\n", file.c_str());
  } else {
    c = Mix_LoadWAV(file.c_str());
    if (!c) std::fprintf(stderr, "pathsprint: sound %s: %s\n", file.c_str(), Mix_GetError());
  }
  chunks_.emplace(clip, c);
  return c;
}

void SoundPlayer::halt(Voice& v) {
  if (v.channel >= 0 && Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.sound)
    Mix_HaltChannel(v.channel);
  v.channel = -1;
}

void SoundPlayer::sync(const Engine& e, bool frozen) {
  if (!open_) return;
  for (auto& [key, v] : voices_) v.seen = false;
  for (const auto& ptr : e.objects()) {
    const GameObject& o = *ptr;
    if (o.destroyed()) continue;
    const auto& comps = o.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
      if (comps[i]->type().key != type_key<AudioSource>()) continue;
      const auto& src = static_cast<const AudioSource&>(*comps[i]);
      auto [it, fresh] = voices_.try_emplace({o.order(), i});
      Voice& v = it->second;
      v.seen = true;
      bool live = src.is_active_and_enabled() && src.is_playing();
      if (fresh) v.plays_seen = live ? src.plays() - 1 : src.plays();
      if (!live) halt(v);
      if (live && src.plays() > v.plays_seen) {
        halt(v);
        if (Mix_Chunk* c = chunk(src.clip)) {
          v.sound = c;
          v.channel = Mix_PlayChannel(-1, c, src.loop ? -1 : 0);
          if (v.channel >= 0) Mix_Volume(v.channel, static_cast<int>(src.volume * MIX_MAX_VOLUME));
        }
      }
      v.plays_seen = src.plays();
    }
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.seen) {
      halt(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  if (frozen || e.audio_paused())
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace ps
