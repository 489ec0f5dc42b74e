#include "engine/effects.h"

#include "engine/engine.h"

namespace ps {

void Playback::play() {
  playing_ = true;
  elapsed_ = 0;
  ++plays_;
}

void Playback::advance(float dt, float length, bool loop) {
  if (!playing_) return;
  elapsed_ += dt;
  if (!loop && elapsed_ >= length) playing_ = false;
}

void ParticleEffect::update() {
  advance(engine().clock().delta_time(), duration, loop);
}

// Sound runs on real time, and not at all under the global pause.
void AudioSource::play() {
  Playback::play();
  engine().note_sound_play(*this);
}

void AudioSource::update() {
  if (!engine().audio_paused()) advance(engine().clock().unscaled_delta_time(), length, loop);
}

}  // namespace ps
