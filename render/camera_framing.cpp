/*
 * Chooses the field of view, and in a tall window the turn, that a camera draws with.
 */
#include "render/camera_framing.h"

#include <algorithm>

namespace ps {

CameraView framed(const CameraView& camera, Viewport v) {
  CameraView out = camera;
  if (is_tall(v) && camera.tall_fov > 0) {
    out.fov = camera.tall_fov;
    // Yaw multiplies on the left, about the outer Y axis; tilt on the right, about the camera's
    // own X.
    out.rotation =
        angle_axis(camera.tall_yaw, {0, 1, 0}) * camera.rotation * angle_axis(camera.tall_tilt, {1, 0, 0});
    return out;
  }
  out.fov = fitted_fov_y(camera.fov, static_cast<float>(v.width) / static_cast<float>(std::max(1, v.height)));
  return out;
}

}  // namespace ps
