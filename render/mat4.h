// Column-major 4×4 matrices for the renderer: model placement, cameras and projections.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math.h"

namespace ps {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
  const float* data() const { return m.data(); }
  bool operator==(const Mat4&) const = default;

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }
  Vec3 transform_point(Vec3 p) const {
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    Vec3 v{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
           at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
           at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    return w != 0 && w != 1 ? v / w : v;
  }
};

// Translation, rotation and scale in that order of application: scale first, translation last.
inline Mat4 trs(Vec3 t, Quat q, Vec3 s) {
  Vec3 x = rotate(q, {s.x, 0, 0}), y = rotate(q, {0, s.y, 0}), z = rotate(q, {0, 0, s.z});
  Mat4 r;
  r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
  return r;
}

inline Mat4 translation(Vec3 t) {
  return trs(t, {}, {1, 1, 1});
}

// World to eye space for a viewer at `eye` with the given rotation. The world keeps +X to the right of
// +Z forward, so the eye's right is the viewer's right() and forward maps to GL's -Z: a reflection,
// which is why front faces wind clockwise on screen.
inline Mat4 view_matrix(Vec3 eye, Quat rotation) {
  Vec3 r = rotate(rotation, {1, 0, 0}), u = rotate(rotation, {0, 1, 0}), f = rotate(rotation, {0, 0, 1});
  Mat4 v;
  v.m = {r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0, -dot(r, eye), -dot(u, eye), dot(f, eye), 1};
  return v;
}

// The scene's vertical field of view is for a 16:9 window; a narrower window (a tablet, a phone held
// upright) widens it so the view across stays what 16:9 shows, up to 100 degrees tall.
inline float fitted_fov_y(float fov_y_degrees, float aspect) {
  constexpr float kDesigned = 16.0f / 9.0f, kMost = 100;
  if (aspect >= kDesigned) return fov_y_degrees;
  float t = std::tan(fov_y_degrees * kDegToRad * 0.5f) * kDesigned / aspect;
  return std::min(kMost, 2 * std::atan(t) / kDegToRad);
}

inline Mat4 perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane) {
  float f = 1.0f / std::tan(fov_y_degrees * kDegToRad * 0.5f);
  Mat4 p;
  p.m = {f / aspect,
         0,
         0,
         0,
         0,
         f,
         0,
         0,
         0,
         0,
         (far_plane + near_plane) / (near_plane - far_plane),
         -1,
         0,
         0,
         2 * far_plane * near_plane / (near_plane - far_plane),
         0};
  return p;
}

inline Mat4 orthographic(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.m = {2 / (r - l),
         0,
         0,
         0,
         0,
         2 / (t - b),
         0,
         0,
         0,
         0,
         -2 / (f - n),
         0,
         -(r + l) / (r - l),
         -(t + b) / (t - b),
         -(f + n) / (f - n),
         1};
  return o;
}

}  // namespace ps
