// KnockBurst: a knock-down seen and felt — a burst where the runner is struck, and for the player's runner a
// vibration of the phone. Presentation only; the knock-down's sound is RaceSounds', its shake the camera's.
#pragma once

#include <array>
#include <vector>

#include "engine/effects.h"
#include "engine/type_registry.h"
#include "race/game_manager.h"
#include "race/race_runners.h"

namespace ps {

class KnockBurst : public Component {
 public:
  static constexpr std::string_view kTypeName = "KnockBurst";
  static void reflect(TypeBuilder<KnockBurst>& b) {
    b.field("race", &KnockBurst::race).field("bursts", &KnockBurst::bursts);
  }

  CompRef<GameManager> race;
  std::vector<CompRef<ParticleEffect>> bursts;  // one per runner, the player's first

  static constexpr float kChest = 1.1f;

  void update() override;

 private:
  std::array<Rise, 4> down_{};
};

}  // namespace ps
