// The run cycle's beat, shared by the runner's pose and what falls in step with it (footsteps, dust).
#pragma once

#include <cmath>

#include "engine/game_object.h"
#include "engine/math.h"

namespace ps {

// Strides a second: a foot lands twice a stride.
inline constexpr double kRunStridesPerSecond = 1.6;

// A figure's own offset into the cycle, so a crowd of runners does not move in lockstep.
inline float run_phase(const GameObject& figure) {
  return static_cast<float>(figure.order() % 7) * 0.9f;
}

// Radians into the cycle at game time `time`: the legs are furthest apart (a foot down) at odd multiples
// of a quarter turn.
inline double run_angle(double time, float phase) {
  return time * 2 * kPi * kRunStridesPerSecond + phase;
}

// Footfalls counted since the cycle's start; it steps up by one as each foot lands.
inline long footfalls(double time, float phase) {
  return static_cast<long>(std::floor((run_angle(time, phase) - kPi / 2) / kPi));
}

// Which foot lands on footfall `n`: 0 left, 1 right.
inline int landing_foot(long n) {
  return static_cast<int>(((n % 2) + 2) % 2);
}

}  // namespace ps
