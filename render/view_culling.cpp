/*
 * Decides whether a shape may be visible by testing a sphere around it against six planes.
 * solid_of replaces a band with a box, bounds_of turns a shape and placement into a sphere, and
 * Frustum::touches tests that sphere.
 */
#include "render/view_culling.h"

#include <algorithm>
#include <cmath>

namespace ps {

namespace {

// Distance from the centre to the farthest point before placement; for a unit cube that is half
// its diagonal, sqrt(0.75).
float shape_radius(std::string_view shape) {
  if (shape == "sphere") return 0.5f;
  if (shape == "capsule" || shape == "cylinder") return std::sqrt(1.25f);
  if (shape == "cone") return std::sqrt(0.5f);
  if (shape == "plane") return std::sqrt(50.0f);
  if (shape == "crown") return 0.65f;
  return std::sqrt(0.75f);  // a cube, which unknown shapes draw too
}

}  // namespace

Bounds bounds_of(std::string_view shape, const Mat4& model) {
  float stretch = 0;
  // The longest column is the largest axis scale: scales 1, 3 and 2 multiply the radius by 3.
  // Squares are compared so one root is enough.
  for (int c = 0; c < 3; ++c)
    stretch = std::max(stretch, model.at(0, c) * model.at(0, c) + model.at(1, c) * model.at(1, c) +
                                    model.at(2, c) * model.at(2, c));
  return {{model.at(0, 3), model.at(1, 3), model.at(2, 3)}, shape_radius(shape) * std::sqrt(stretch)};
}

Solid solid_of(const DrawItem& item) {
  if (item.shape != kStripShape || item.strip.empty()) return {item.shape, item.model};
  Vec3 lo = item.strip.front(), hi = lo;
  for (Vec3 p : item.strip) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // The band's direction is not considered, so half its width is added along both x and z.
  const Vec3 margin{item.strip_width / 2, 0, item.strip_width / 2};
  lo -= margin;
  hi += margin;
  return {"cube", item.model * trs((lo + hi) * 0.5f, {}, hi - lo)};
}

Frustum::Frustum(const Mat4& m) {
  // Each clip plane is the w row plus or minus the x, y or z row.
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      float s = side == 0 ? 1.0f : -1.0f;
      Vec3 n{m.at(3, 0) + s * m.at(axis, 0), m.at(3, 1) + s * m.at(axis, 1), m.at(3, 2) + s * m.at(axis, 2)};
      float d = m.at(3, 3) + s * m.at(axis, 3);
      float len = std::sqrt(dot(n, n));
      // A unit normal makes the offset a distance that can be compared with a radius; a zero
      // normal is left as it is to avoid dividing by zero.
      if (len > 0) {
        n = n / len;
        d /= len;
      }
      planes_[static_cast<std::size_t>(axis * 2 + side)] = {n, d};
    }
}

// A sphere near a corner of the volume can pass although it lies outside, so true means "perhaps
// visible".
bool Frustum::touches(const Bounds& b) const {
  return std::all_of(planes_.begin(), planes_.end(),
                     [&](const Plane& p) { return dot(p.normal, b.centre) + p.offset >= -b.radius; });
}

}  // namespace ps
