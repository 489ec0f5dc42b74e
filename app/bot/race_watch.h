// Watches one race as it runs: by how many seconds the first runner over the line beat the other side,
// and for what share of the race an opponent was in the player's sight.
#pragma once

#include <array>
#include <optional>

#include "engine/object_ref.h"

namespace ps {

class Engine;

class RaceWatch {
 public:
  // At the tap, before the race scene may have started.
  void begin() { *this = RaceWatch{}; }
  // Once a frame while the race runs; the first finds the player and the level's opponents, the active
  // runners with their tags once the scene has started.
  void frame(const Engine& e);

  // Seconds the player finished ahead of the nearest opponent (negative: behind the winner); empty until
  // someone crosses, and for a level without opponents.
  std::optional<double> margin() const { return margin_; }
  // Share of the frames from the tap to the first crossing with an opponent in view of the race camera.
  double in_sight() const { return frames_ ? static_cast<double>(sighted_) / frames_ : 0; }

 private:
  struct Runner {
    ObjRef object;
    float left = 0;  // seconds it still needed to reach the line, as of the last frame
  };
  bool crossed(const Runner& r) const;

  Runner player_;
  std::array<Runner, 3> opponents_;
  int opponent_count_ = 0;
  bool found_ = false, settled_ = false;
  std::optional<double> margin_;
  long frames_ = 0, sighted_ = 0;
};

}  // namespace ps
