/*
 * Lists the controller's runner slots and classifies a runner by its animation state. Both
 * predicates share one lookup, which yields null for an empty slot, an inactive runner or one
 * without an Animator, and they then answer false.
 */
#include "race/race_runners.h"

#include "game/runner_state.h"

namespace ps {

namespace {

const Animator* animator_of(const GameObject* runner) {
  return runner && runner->active_in_hierarchy() ? runner->get_component<Animator>() : nullptr;
}

}  // namespace

std::array<GameObject*, 4> race_runners(const GameManager& gm) {
  // Callers index their own per-runner arrays by this order.
  return {gm.Player.raw(), gm.oppoch1.raw(), gm.oppoch2.raw(), gm.oppoch3.raw()};
}

bool knocked_down(const GameObject* runner) {
  const Animator* a = animator_of(runner);
  if (!a) return false;
  RunnerState s = runner_state(*a);
  return s == RunnerState::KnockedDown || s == RunnerState::KnockedDownStanding ||
         s == RunnerState::KnockedDownRunning;
}

bool running(const GameObject* runner) {
  const Animator* a = animator_of(runner);
  if (!a) return false;
  RunnerState s = runner_state(*a);
  return s == RunnerState::Running || s == RunnerState::RunningOnPath;
}

}  // namespace ps
