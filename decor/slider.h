// Slider: glides its object back and forth along a local offset (sliding blocks).
#pragma once

#include "decor/motion.h"

namespace ps {

class Slider : public Motion {
 public:
  static constexpr std::string_view kTypeName = "Slider";
  static void reflect(TypeBuilder<Slider>& b) {
    reflect_common(b);
    b.field("travel", &Slider::travel).field("period", &Slider::period);
  }

  Vec3 travel{4, 0, 0};  // from rest to the far end, in the parent's axes
  float period = 3;      // seconds for a full run there and back

  LocalPose pose_at(float seconds) const override;
};

}  // namespace ps
