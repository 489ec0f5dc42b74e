#include "render/sight_line.h"

#include <algorithm>
#include <cmath>

#include "render/view_culling.h"

namespace ps {

namespace {

// Half the size of the box around each shape, in its own units.
Vec3 half_size(std::string_view shape) {
  if (shape == "capsule" || shape == "cylinder") return {0.5f, 1, 0.5f};
  if (shape == "plane") return {5, 0, 5};
  if (shape == "crown") return {0.5f, 0.375f, 0.5f};
  return {0.5f, 0.5f, 0.5f};  // cube, sphere, cone, and what draws as a cube
}

float distance_to_segment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float k = std::clamp(dot(p - a, ab) / std::max(dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return length(p - (a + ab * k));
}

}  // namespace

float sight_alpha(std::string_view shape, const Mat4& model, Vec3 eye, Vec3 target, float ground) {
  const Bounds b = bounds_of(shape, model);
  if (distance_to_segment(b.centre, eye, target) > b.radius + kSightMargin &&
      length(b.centre - eye) > b.radius + kSightNearEye)
    return 1;
  // The box's own axes and half sizes in the world; the line's ends in that frame.
  const Vec3 half = half_size(shape);
  const float halves[3] = {half.x, half.y, half.z};
  Vec3 axis[3];
  float size[3];
  for (int c = 0; c < 3; ++c) {
    const Vec3 column{model.at(0, c), model.at(1, c), model.at(2, c)};
    const float len = length(column);
    axis[c] = len > 0 ? column / len : Vec3{};
    size[c] = halves[c] * len;
  }
  float top = b.centre.y;
  for (int c = 0; c < 3; ++c) top += std::fabs(axis[c].y) * size[c];
  if (top <= ground + kSightGround) return 1;
  auto local = [&](Vec3 p) {
    const Vec3 d = p - b.centre;
    return Vec3{dot(d, axis[0]), dot(d, axis[1]), dot(d, axis[2])};
  };
  const Vec3 from = local(eye), to = local(target);
  // How far a point of the line lies outside the box along its worst axis (negative inside): the maximum of
  // functions convex along the line, so convex itself, and its least value is found by narrowing in.
  auto outside = [&](float t) {
    const Vec3 p = from + (to - from) * t;
    return std::max({std::fabs(p.x) - size[0], std::fabs(p.y) - size[1], std::fabs(p.z) - size[2]});
  };
  float lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (outside(m1) < outside(m2))
      hi = m2;
    else
      lo = m1;
  }
  // A shape right before the eye would fill the view from wherever it stands.
  const float gap =
      std::clamp(std::min(outside((lo + hi) / 2) / kSightMargin, outside(0) / kSightNearEye), 0.0f, 1.0f);
  return kSightBlockerAlpha + (1 - kSightBlockerAlpha) * gap;
}

}  // namespace ps
