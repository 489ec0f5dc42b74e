// Plays the scene's audio sources through a sound output: a voice per play, loops, volume, stop, and the
// global pause (the game's sound switch, or the window in the background). What plays once and is cut by a
// freeze (a full-screen ad, the window away) is heard whole when the freeze ends. The player's music volume
// scales what loops, the effects volume everything else.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "render/sound_cues.h"
#include "render/sound_output.h"

namespace ps {

class Engine;

class SoundPlayer {
 public:
  // Without an available output every call does nothing.
  explicit SoundPlayer(std::unique_ptr<SoundOutput> output);

  bool available() const { return out_->available(); }
  // After the frames of a display refresh: starts new plays, stops what stopped, applies the volumes and
  // the pause. The output gets the changes together, and only when there are some.
  void sync(Engine& e, bool frozen);

 private:
  // The output's gain for a source's volume, by the player's options.
  float gain(float volume, bool loop) const;

  std::unique_ptr<SoundOutput> out_;
  bool paused_ = true;
  SoundCues cues_;
  struct Voice {
    bool loop = false;
    float volume = 1.0f;  // the source's own
  };
  std::unordered_map<std::uint64_t, Voice> voices_;  // sounding, by the cues' voice
  bool frozen_ = false;
  int music_percent_ = 100;
  int effects_percent_ = 100;
};

}  // namespace ps
