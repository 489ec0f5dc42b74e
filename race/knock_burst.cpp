/*
 * Polls the runners each frame and, when one goes down, moves its burst there and plays it.
 */
#include "race/knock_burst.h"

#include "engine/engine.h"
#include "game/player_options.h"

namespace ps {

void KnockBurst::update() {
  const auto runners = race_runners(*race);
  for (std::size_t i = 0; i < runners.size(); ++i) {
    // Fed for every slot, with or without a burst, so each Rise stays current.
    if (!down_[i](knocked_down(runners[i]))) continue;
    if (i < bursts.size()) {
      ParticleEffect& fx = *bursts[i];
      fx.game_object().transform().set_position(runners[i]->transform().position() + Vec3{0, kChest, 0});
      fx.play();
    }
    if (i == 0 && player_options(engine()).vibration) engine().device().vibrate();
  }
}

}  // namespace ps
