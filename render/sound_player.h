// Plays the scene's audio sources through the mixer: a voice per play, loops, volume, stop, and the
// global pause (the game's sound switch, or the window in the background).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

struct Mix_Chunk;

namespace ps {

class Engine;

class SoundPlayer {
 public:
  // Opens the audio device; without one (no sound card, a test machine) every call does nothing.
  explicit SoundPlayer(std::filesystem::path sounds_dir);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  bool available() const { return open_; }
  // After the frames of a display refresh: starts new plays, stops what stopped, applies the pause.
  void sync(const Engine& e, bool frozen);

 private:
  struct Voice {
    int plays_seen = 0;
    int channel = -1;
    Mix_Chunk* sound = nullptr;
    bool seen = false;
  };
  Mix_Chunk* chunk(const std::string& clip);
  // Stops the voice's channel unless the mixer has since given it to another sound.
  static void halt(Voice& v);

  std::filesystem::path dir_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  // Keyed by object order and component index: stable while the object lives, never reused.
  std::map<std::pair<std::uint64_t, std::size_t>, Voice> voices_;
};

}  // namespace ps
