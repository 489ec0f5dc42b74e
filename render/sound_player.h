// Plays the scene's audio sources through our mixer on the audio device: a voice per play, loops, volume,
// stop, and the global pause (the game's sound switch, or the window in the background). What plays once and
// is cut by a freeze (a full-screen ad, the window away) is heard whole when the freeze ends. The player's
// music volume scales what loops, the effects volume everything else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/audio_mixer.h"
#include "render/sound_cues.h"

namespace ps {

class Engine;

class SoundPlayer {
 public:
  // Opens the audio device; without one (no sound card, a test machine) every call does nothing.
  explicit SoundPlayer(std::filesystem::path sounds_dir);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  bool available() const { return device_ != 0; }
  // After the frames of a display refresh: starts new plays, stops what stopped, applies the pause. The
  // device's lock is held only to hand the changes to the mixer.
  void sync(Engine& e, bool frozen);

 private:
  // The clip as device samples; null when it cannot be read (said once on stderr).
  const SoundSamples* sound(const std::string& clip);
  static void fill(void* self, std::uint8_t* stream, int bytes);
  // The mixer's volume for a source's volume, by the player's options.
  int level(float volume, bool loop) const;

  std::filesystem::path dir_;
  std::uint32_t device_ = 0;
  int rate_ = 0;
  bool paused_ = true;
  AudioMixer mixer_;  // touched by the device's thread: only under the device lock
  std::map<std::string, std::unique_ptr<SoundSamples>, std::less<>> sounds_;
  SoundCues cues_;
  struct Voice {
    AudioMixer::Play play;
    bool loop = false;
    float volume = 1.0f;  // the source's own
  };
  std::unordered_map<std::uint64_t, Voice> plays_;  // by the cues' voice
  bool frozen_ = false;
  int music_percent_ = 100;
  int effects_percent_ = 100;
};

}  // namespace ps
