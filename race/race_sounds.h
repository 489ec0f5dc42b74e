// RaceSounds: the race's moments heard — a runner knocked down, the player's crown taken, the player over
// the finish line, the race finished won or lost, with the race music ducked under the result. It listens
// to the race and changes nothing of it.
#pragma once

#include <array>

#include "engine/effects.h"
#include "engine/type_registry.h"
#include "race/game_manager.h"

namespace ps {

class RaceSounds : public Component {
 public:
  static constexpr std::string_view kTypeName = "RaceSounds";
  static void reflect(TypeBuilder<RaceSounds>& b) {
    b.field("race", &RaceSounds::race)
        .field("knock", &RaceSounds::knock)
        .field("crown", &RaceSounds::crown)
        .field("finish", &RaceSounds::finish)
        .field("win", &RaceSounds::win)
        .field("lose", &RaceSounds::lose)
        .field("music", &RaceSounds::music);
  }

  CompRef<GameManager> race;
  CompRef<AudioSource> knock, crown, finish, win, lose;
  CompRef<AudioSource> music;  // the race music, quieter under a result; none leaves the music alone

  static constexpr float kDuckedVolume = 0.3f;

  void update() override;

 private:
  // What was true last frame; a sound plays when one turns true.
  std::array<bool, 4> down_{};
  bool crowned_ = false, finished_ = false, won_ = false, lost_ = false;
};

}  // namespace ps
