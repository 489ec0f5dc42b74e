// Collider shapes placed in the world: their bounding boxes and exact overlap tests.
#pragma once

#include "engine/math.h"

namespace ps {

enum class ShapeKind { Box, Sphere, Capsule };

struct Aabb {
  Vec3 min, max;
};

// A collider placed in the world. `rotation` must be a unit quaternion; Sphere ignores it.
struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center;
  Quat rotation;
  Vec3 half_extents;      // Box
  float radius = 0;       // Sphere, Capsule
  float half_height = 0;  // Capsule: half length of the inner segment along local Y, caps excluded
};

// True when the boxes overlap or touch.
constexpr bool overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The tightest axis-aligned box around the shape.
Aabb bounds(const WorldShape& shape);

// True when the shapes overlap or touch (within a few millionths of their size); symmetric.
bool overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace ps
