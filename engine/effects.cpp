#include "engine/effects.h"

#include "engine/engine.h"

namespace ps {

void ParticleEffect::play() {
  playing_ = true;
  elapsed_ = 0;
  ++plays_;
}

void ParticleEffect::update() {
  if (!playing_) return;
  elapsed_ += engine().clock().delta_time();
  if (!loop && elapsed_ >= duration) playing_ = false;
}

void AudioSource::play() {
  playing_ = true;
  elapsed_ = 0;
  ++plays_;
}

// Sound runs on real time, and not at all under the global pause.
void AudioSource::update() {
  if (!playing_ || engine().audio_paused()) return;
  elapsed_ += engine().clock().unscaled_delta_time();
  if (!loop && elapsed_ >= length) playing_ = false;
}

}  // namespace ps
