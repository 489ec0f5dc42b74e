/*
 * Turns a collider's local shape and its object's transform into a world-space volume; a shape
 * name other than sphere or capsule gives a box.
 */
#include "engine/collider.h"

#include <algorithm>

#include "engine/game_object.h"

namespace ps {

WorldShape Collider::world_shape() const {
  const Transform& t = game_object().transform();
  Vec3 s = t.lossy_scale();
  Vec3 abs_s{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  WorldShape w{};
  w.center = t.transform_point(center);
  w.rotation = t.rotation();
  if (shape == "sphere") {
    w.kind = ShapeKind::Sphere;
    w.radius = radius * std::max({abs_s.x, abs_s.y, abs_s.z});
  } else if (shape == "capsule") {
    w.kind = ShapeKind::Capsule;
    w.radius = radius * std::max(abs_s.x, abs_s.z);
    // Height 2 and radius 0.5 at scale 1 leave 0.5; a capsule shorter than its two caps clamps to
    // 0.
    w.half_height = std::max(0.0f, height * abs_s.y * 0.5f - w.radius);
  } else {
    w.kind = ShapeKind::Box;
    w.half_extents = mul(size, abs_s) * 0.5f;
  }
  return w;
}

}  // namespace ps
