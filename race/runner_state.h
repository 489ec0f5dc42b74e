// The runner animation state: the integer "kaka" of a runner's animation state machine.
#pragma once

#include "engine/animator.h"
#include "engine/game_object.h"

namespace ps {

// Faults when the runner has no animation state machine.
inline void set_runner_state(GameObject& runner, int state) {
  runner.require_component<Animator>().set_integer("kaka", state);
}

}  // namespace ps
