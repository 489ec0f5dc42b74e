// SmoothFollow: the race camera, a fixed distance behind the chosen runner, trailing its height and heading.
#pragma once

#include <vector>

#include "engine/type_registry.h"

namespace ps {

class SmoothFollow : public Component {
 public:
  static constexpr std::string_view kTypeName = "SmoothFollow";
  static void reflect(TypeBuilder<SmoothFollow>& b) {
    b.field("cars", &SmoothFollow::cars)
        .field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .op("camerarotation", &SmoothFollow::camerarotation);
  }

  std::vector<ObjRef> cars;  // the player's runners, in the race controller's order
  ObjRef target;
  float distance = 10;
  float height = 0;
  float heightDamping = 2;
  float rotationDamping = 0;  // 0 keeps the camera's heading fixed

  // Applies the level's camera values.
  void camerarotation();

  void on_load() override;
  void late_update() override;
};

// Single-precision interpolation as the camera uses it; t is clamped to [0, 1].
float lerp_clamped(float a, float b, float t);
// Turns from a towards b along the shorter arc; the result may leave [0, 360).
float lerp_angle(float a, float b, float t);

}  // namespace ps
