// Pendulum: swings its object to and fro about a local axis (hanging hammers).
#pragma once

#include "decor/motion.h"

namespace ps {

class Pendulum : public Motion {
 public:
  static constexpr std::string_view kTypeName = "Pendulum";
  static void reflect(TypeBuilder<Pendulum>& b) {
    reflect_common(b);
    b.field("axis", &Pendulum::axis)
        .field("amplitude", &Pendulum::amplitude)
        .field("period", &Pendulum::period);
  }

  Vec3 axis{0, 0, 1};
  float amplitude = 60;  // degrees either side of rest
  float period = 2;      // seconds for a full swing there and back

  LocalPose pose_at(float seconds) const override;
};

}  // namespace ps
