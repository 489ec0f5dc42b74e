// Spinner: turns its object about a local axis at a steady rate (spinning bars).
#pragma once

#include "decor/motion.h"

namespace ps {

class Spinner : public Motion {
 public:
  static constexpr std::string_view kTypeName = "Spinner";
  static void reflect(TypeBuilder<Spinner>& b) {
    reflect_common(b);
    b.field("axis", &Spinner::axis).field("speed", &Spinner::speed);
  }

  Vec3 axis{0, 1, 0};
  float speed = 90;  // degrees per second; negative turns the other way

  LocalPose pose_at(float seconds) const override;
};

}  // namespace ps
