/*
 * Compares each runner's footfall count with the one kept from the frame before, and a change sets
 * off the puff and, for runner 0, the sound.
 */
#include "race/footfalls.h"

#include "engine/engine.h"
#include "game/player_options.h"
#include "game/run_cycle.h"
#include "race/race_runners.h"

namespace ps {

// The kept arrays have four slots, so race_runners may return at most four.
void Footfalls::update() {
  const auto runners = race_runners(*race);
  const double now = engine().clock().time();
  const bool all = !player_options(engine()).reduced_motion;
  for (std::size_t i = 0; i < runners.size(); ++i) {
    const GameObject* runner = runners[i];
    const bool was = was_running_[i];
    was_running_[i] = running(runner);
    if (!was_running_[i]) continue;
    const long n = footfalls(now, run_phase(*runner));
    const long before = last_[i];
    last_[i] = n;
    // The first running frame only records the count, or a stale one would pass for a landing.
    if (!was || n == before) continue;
    if (i == 0 && step) {
      step->play();
      ++steps_;
    }
    // Fewer puffs when the player asks for less motion: every other footfall.
    const bool seen = length(runner->transform().position() - camera->transform().position()) <= kReach;
    if (seen && (all || n % 2 == 0)) puff(*runner, n);
  }
}

void Footfalls::puff(const GameObject& runner, long footfall) {
  if (puffs.empty()) return;
  // With three puffs, the fourth footfall moves the first one again.
  ParticleEffect& fx = *puffs[next_++ % puffs.size()];
  const Transform& t = runner.transform();
  const float side = landing_foot(footfall) == 0 ? -kFootApart : kFootApart;
  fx.game_object().transform().set_position(t.position() + t.right() * side);
  fx.play();
}

}  // namespace ps
