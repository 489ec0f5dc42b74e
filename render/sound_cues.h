// Which voices a sound player starts and stops after a display refresh, from the sources played since the
// last look and those still sounding: never a walk over the scene's objects, but once at the first look.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/effects.h"
#include "engine/object_ref.h"

namespace ps {

class Engine;

class SoundCues {
 public:
  struct Start {
    std::uint64_t voice = 0;
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
  };
  struct Volume {
    std::uint64_t voice = 0;
    float volume = 1.0f;
  };
  struct Changes {
    std::vector<std::uint64_t> stops;  // voices started earlier
    std::vector<Start> starts;
    std::vector<Volume> volumes;  // voices sounding on whose source's volume changed
  };

  Changes look(Engine& e);
  std::size_t voices() const { return voices_.size(); }

 private:
  struct Voice {
    CompRef<AudioSource> source;
    int plays_seen = 0;
    std::uint64_t id = 0;
    float volume = 1.0f;
  };
  void end_silent(Changes& out);
  void start(const CompRef<AudioSource>& ref, Changes& out);

  std::unordered_map<const AudioSource*, Voice> voices_;
  std::uint64_t next_id_ = 1;
  bool primed_ = false;
};

}  // namespace ps
