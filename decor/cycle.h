// Periodic helpers shared by the swinging and sliding props.
#pragma once

#include <cmath>

#include "engine/math.h"

namespace ps {

// The cycle angle in radians after `seconds`, starting `phase_degrees` into it; a period of 0 or
// less stands still at the phase.
inline float cycle_angle(float seconds, float period, float phase_degrees) {
  float turns = period > 0 ? std::fmod(seconds / period, 1.0f) : 0.0f;
  return turns * 2 * kPi + phase_degrees * kDegToRad;
}
inline float cycle_sin(float seconds, float period, float phase_degrees) {
  return std::sin(cycle_angle(seconds, period, phase_degrees));
}
inline float cycle_cos(float seconds, float period, float phase_degrees) {
  return std::cos(cycle_angle(seconds, period, phase_degrees));
}

}  // namespace ps
