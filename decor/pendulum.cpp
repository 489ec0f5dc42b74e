/*
 * Rotates from rest by a sine: with the defaults, 60 degrees at 0.5 s.
 */
#include "decor/pendulum.h"

#include "decor/cycle.h"

namespace ps {

LocalPose Pendulum::pose_at(float seconds) const {
  float angle = amplitude * cycle_sin(seconds, period, phase);
  return {rest().position, rest().rotation * angle_axis(angle, axis)};
}

}  // namespace ps
