/*
 * Turns from rest at constant speed, wrapped: 450 degrees becomes 90.
 */
#include "decor/spinner.h"

#include <cmath>

namespace ps {

LocalPose Spinner::pose_at(float seconds) const {
  float angle = std::fmod(phase + speed * seconds, 360.0f);
  return {rest().position, rest().rotation * angle_axis(angle, axis)};
}

}  // namespace ps
