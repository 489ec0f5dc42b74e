// Which draw items a projection can show: bounding spheres tested against the planes of a view volume.
#pragma once

#include <array>
#include <string_view>

#include "render/mat4.h"
#include "render/scene_view.h"

namespace ps {

struct Bounds {
  Vec3 centre;
  float radius = 0;
};

// The sphere around a centred shape (mesh_data.h sizes) once placed by `model`.
Bounds bounds_of(std::string_view shape, const Mat4& model);

// A plain shape and placement that hold an item: the item's own, or for a band a cube placed round it.
struct Solid {
  std::string_view shape;
  Mat4 model;
};
Solid solid_of(const DrawItem& item);

// The six planes of a view-projection's clip volume; a sphere is outside when it lies wholly behind one.
class Frustum {
 public:
  explicit Frustum(const Mat4& view_proj);
  bool touches(const Bounds& b) const;

 private:
  struct Plane {
    Vec3 normal;
    float offset;
  };
  std::array<Plane, 6> planes_{};
};

}  // namespace ps
