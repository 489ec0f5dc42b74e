// The runner animation state, written to the integer "kaka" of a runner's animation state machine.
#pragma once

#include "engine/animator.h"
#include "engine/game_object.h"

namespace ps {

// The values are what the animation state machine holds; 6, 8 and 10 are never written.
enum class RunnerState : int {
  Standing = 0,             // the player released the hold control
  Running = 1,              // the player holds the hold control
  KnockedDown = 2,          // an opponent or an AI character hit an obstacle
  GettingUp = 3,            // an opponent or an AI character
  RunningOnPath = 4,        // an opponent released or recovered
  Celebrating = 5,          // at the finish
  KnockedDownStanding = 7,  // the player, hit while standing
  KnockedDownRunning = 9,   // the player, hit while running
  PlayerGettingUp = 11,
};

inline constexpr const char* kRunnerStateParam = "kaka";

// Faults when the runner has no animation state machine.
inline void set_runner_state(GameObject& runner, RunnerState state) {
  runner.require_component<Animator>().set_integer(kRunnerStateParam, static_cast<int>(state));
}

// What the state machine holds; a value no state stands for comes back as it is.
inline RunnerState runner_state(const Animator& animator) {
  return static_cast<RunnerState>(animator.get_integer(kRunnerStateParam));
}

}  // namespace ps
