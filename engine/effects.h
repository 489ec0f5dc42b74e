// Particle effects and audio sources: play, stop and playing state, timed by the engine.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/type_registry.h"

namespace ps {

// The play state effects and sounds share: playing or not, how many plays, how far into the current one.
class Playback : public Component {
 public:
  void play();
  void stop() { playing_ = false; }
  bool is_playing() const { return playing_; }
  // Counts plays so a renderer or mixer can start one burst or voice per play.
  int plays() const { return plays_; }
  float elapsed() const { return elapsed_; }

 protected:
  void advance(float dt, float length, bool loop);

 private:
  bool playing_ = false;
  float elapsed_ = 0;
  int plays_ = 0;
};

// The particle effects the renderer draws.
inline constexpr std::array<std::string_view, 4> kParticleEffects{"burst", "confetti", "sparkle", "dust"};

class ParticleEffect : public Playback {
 public:
  static constexpr std::string_view kTypeName = "ParticleEffect";
  static void reflect(TypeBuilder<ParticleEffect>& b) {
    b.field("effect", &ParticleEffect::effect, kParticleEffects, "particle effect")
        .field("duration", &ParticleEffect::duration)
        .field("loop", &ParticleEffect::loop)
        .field("play_on_awake", &ParticleEffect::play_on_awake)
        .op("play", &ParticleEffect::play)
        .op("stop", &ParticleEffect::stop);
  }

  std::string effect = "burst";
  float duration = 2.0f;  // game seconds
  bool loop = false;
  bool play_on_awake = false;

  void on_load() override {
    if (play_on_awake) play();
  }
  void update() override;
};

class AudioSource : public Playback {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";
  static void reflect(TypeBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("length", &AudioSource::length)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop);
  }

  std::string clip;  // file under content/sounds
  bool loop = false;
  float volume = 1.0f;
  float length = 1.0f;  // seconds of the clip, for the playing state
  bool play_on_awake = false;

  // Also tells the engine, so a sound player hears of it without looking at every source.
  void play();
  void on_load() override {
    if (play_on_awake) play();
  }
  void update() override;
};

}  // namespace ps
