/*
 * Turns each look at the scene's sources into calls on the sound output. The cues say which voices
 * stop, start or change volume, and the player remembers each started voice's loop flag and source
 * volume, so gains can be worked out again when the options move. Clips load first, then stops,
 * starts and gains go out between begin() and end(), and the pause follows last.
 */
#include "render/sound_player.h"

#include <vector>

#include "engine/engine.h"
#include "game/player_options.h"

namespace ps {

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output) : out_(std::move(output)) {}

// A loop at volume 0.5 with the music option at half of kFullVolume gets a gain of 0.25.
float SoundPlayer::gain(float volume, bool loop) const {
  const int percent = loop ? music_percent_ : effects_percent_;
  return volume * static_cast<float>(percent) / static_cast<float>(PlayerOptions::kFullVolume);
}

void SoundPlayer::sync(Engine& e, bool frozen) {
  if (!out_->available()) return;
  const SoundCues::Changes changes = cues_.look(e);
  const PlayerOptions options = player_options(e);
  // Compared before the two fields take the new values, which the starts below already need for
  // their gain.
  const bool levels_change =
      options.music_volume != music_percent_ || options.effects_volume != effects_percent_;
  music_percent_ = options.music_volume;
  effects_percent_ = options.effects_volume;
  // Clips are read out here, never while the output holds its lock.
  std::vector<bool> loaded;
  loaded.reserve(changes.starts.size());
  for (const auto& start : changes.starts) loaded.push_back(out_->load(start.clip));
  const bool freezes = frozen && !frozen_;
  if (freezes || levels_change || !changes.stops.empty() || !changes.starts.empty() ||
      !changes.volumes.empty()) {
    out_->begin();
    // A jingle cut by the freeze starts again when it ends, and its source's end on the game clock, which
    // runs on under the freeze, does not stop it.
    if (freezes) out_->rewind_once_only();
    for (std::uint64_t voice : changes.stops) {
      auto it = voices_.find(voice);
      // A voice whose clip failed to load was never entered here, so its stop has nothing to
      // reach.
      if (it == voices_.end()) continue;
      if (!frozen || it->second.loop)
        out_->stop(voice);
      else
        out_->let_finish(voice);
      voices_.erase(it);
    }
    for (std::size_t i = 0; i < changes.starts.size(); ++i) {
      const auto& start = changes.starts[i];
      if (!loaded[i]) continue;
      out_->start(start.voice, start.clip, start.loop, gain(start.volume, start.loop));
      voices_[start.voice] = {start.loop, start.volume};
    }
    for (const auto& v : changes.volumes)
      if (auto it = voices_.find(v.voice); it != voices_.end()) it->second.volume = v.volume;
    if (levels_change || !changes.volumes.empty())
      for (const auto& [voice, v] : voices_) out_->set_gain(voice, gain(v.volume, v.loop));
    out_->end();
  }
  frozen_ = frozen;
  const bool pause = frozen || e.audio_paused();
  // paused_ begins true, so the first sync that is not paused sets the output running.
  if (pause != paused_) out_->set_paused(pause);
  paused_ = pause;
}

}  // namespace ps
