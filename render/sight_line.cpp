#include "render/sight_line.h"

#include <algorithm>
#include <cmath>

#include "engine/visuals.h"
#include "render/view_culling.h"

namespace ps {

namespace {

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
  const Vec3 half = shape_half_size(shape);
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
  const float across = std::clamp(outside((lo + hi) / 2) / kSightMargin, 0.0f, 1.0f);
  // A shape right before the eye would fill the view from wherever it stands.
  return std::min(kSightBlockerAlpha + (1 - kSightBlockerAlpha) * across, near_eye_alpha(outside(0)));
}

float near_eye_alpha(float gap) {
  return std::clamp((gap - kSightHidden) / (kSightNearEye - kSightHidden), 0.0f, 1.0f);
}

}  // namespace ps
