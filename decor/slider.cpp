#include "decor/slider.h"

#include "decor/cycle.h"

namespace ps {

LocalPose Slider::pose_at(float seconds) const {
  // Eases in and out at both ends: rest at cycle angle 0, the far end at half a period.
  float share = 0.5f - 0.5f * cycle_cos(seconds, period, phase);
  return {rest().position + travel * share, rest().rotation};
}

}  // namespace ps
