#include "engine/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

namespace ps {
namespace {

// Touching within this share of the shapes' size counts, so float rounding cannot split a contact.
constexpr float kTouchSlop = 1e-5f;

struct Obb {
  Vec3 center;
  std::array<Vec3, 3> axes;
  std::array<float, 3> half;
};

// A sphere or capsule: every point within `radius` of the segment from `a` to `b`.
struct Rounded {
  Vec3 a, b;
  float radius;
};

std::array<float, 3> components(Vec3 v) {
  return {v.x, v.y, v.z};
}

Obb obb_of(const WorldShape& s) {
  return {s.center,
          {rotate(s.rotation, {1, 0, 0}), rotate(s.rotation, {0, 1, 0}), rotate(s.rotation, {0, 0, 1})},
          components(s.half_extents)};
}

Rounded rounded_of(const WorldShape& s) {
  Vec3 half_axis = s.kind == ShapeKind::Capsule ? rotate(s.rotation, {0, s.half_height, 0}) : Vec3{};
  return {s.center - half_axis, s.center + half_axis, s.radius};
}

float size_of(const WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Box:
      return length(s.half_extents);
    case ShapeKind::Sphere:
      return s.radius;
    case ShapeKind::Capsule:
      return s.radius + s.half_height;
  }
  return 0;
}

// Separating axis test over the 3 + 3 face normals and the 9 edge-pair directions.
bool boxes_overlap(const Obb& a, const Obb& b, float slop) {
  float r[3][3], abs_r[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = dot(a.axes[i], b.axes[j]);
      abs_r[i][j] = std::fabs(r[i][j]);
    }
  }
  Vec3 d = b.center - a.center;
  float t[3] = {dot(d, a.axes[0]), dot(d, a.axes[1]), dot(d, a.axes[2])};
  const auto& ea = a.half;
  const auto& eb = b.half;

  for (int i = 0; i < 3; ++i) {
    float rb = eb[0] * abs_r[i][0] + eb[1] * abs_r[i][1] + eb[2] * abs_r[i][2];
    if (std::fabs(t[i]) > ea[i] + rb + slop) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * abs_r[0][j] + ea[1] * abs_r[1][j] + ea[2] * abs_r[2][j];
    float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tb) > ra + eb[j] + slop) return false;
  }
  // Axis a_i x b_j; near-parallel edges give a near-zero axis, which the slop keeps from reading as apart.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * abs_r[i2][j] + ea[i2] * abs_r[i1][j];
      float rb = eb[j1] * abs_r[i][j2] + eb[j2] * abs_r[i][j1];
      float tc = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tc) > ra + rb + slop) return false;
    }
  }
  return true;
}

// Squared distance from the segment to the box. Per axis the squared excess outside the slab is a
// convex quadratic between the parameters where the segment crosses a face plane, so the exact minimum
// is the smallest of one clamped quadratic minimum per piece.
float segment_box_distance_sq(const Rounded& seg, const Obb& box) {
  Vec3 rel = seg.a - box.center;
  Vec3 dir = seg.b - seg.a;
  std::array<float, 3> a{}, d{};
  for (int i = 0; i < 3; ++i) {
    a[i] = dot(rel, box.axes[i]);
    d[i] = dot(dir, box.axes[i]);
  }
  const auto& e = box.half;

  std::array<float, 8> cuts{};  // 0, at most two face crossings per axis, 1
  std::size_t n = 0;
  cuts[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (float face : {e[i], -e[i]}) {
      float t = (face - a[i]) / d[i];
      if (t > 0 && t < 1) cuts[n++] = t;
    }
  }
  cuts[n++] = 1;
  // Insertion sort: at most eight values, and it keeps GCC's bounds analysis quiet where std::sort did not.
  for (std::size_t k = 1; k < n; ++k)
    for (std::size_t j = k; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);

  float best = std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k + 1 < n; ++k) {
    float t0 = cuts[k], t1 = cuts[k + 1];
    if (t1 <= t0) continue;
    float mid = 0.5f * (t0 + t1);
    // Offsets of the active axes: excess(t) = c[i] + t * d[i].
    std::array<float, 3> c{};
    std::array<bool, 3> active{};
    float qa = 0, qb = 0;
    for (int i = 0; i < 3; ++i) {
      float p = a[i] + mid * d[i];
      if (p > e[i] || p < -e[i]) {
        active[i] = true;
        c[i] = p > e[i] ? a[i] - e[i] : a[i] + e[i];
        qa += d[i] * d[i];
        qb += c[i] * d[i];
      }
    }
    float t = qa > 0 ? std::clamp(-qb / qa, t0, t1) : t0;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
      if (!active[i]) continue;
      float excess = c[i] + t * d[i];
      sum += excess * excess;
    }
    best = std::min(best, sum);
  }
  return best;
}

// Squared distance between two segments (either may be a single point).
float segment_segment_distance_sq(const Rounded& p, const Rounded& q) {
  constexpr float kTiny = 1e-12f;
  Vec3 d1 = p.b - p.a, d2 = q.b - q.a, r = p.a - q.a;
  float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) {
    // Two points.
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel (or nearly): any s works, start from the segment's beginning.
      s = denom > 1e-6f * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  Vec3 gap = (p.a + d1 * s) - (q.a + d2 * t);
  return dot(gap, gap);
}

bool within(float distance_sq, float limit) {
  return distance_sq <= limit * limit;
}

// A fixed order on shapes, so a pair is always tested the same way round and the result is symmetric
// to the last bit.
bool tested_first(const WorldShape& a, const WorldShape& b) {
  auto key = [](const WorldShape& s) {
    return std::tie(s.kind, s.center.x, s.center.y, s.center.z, s.rotation.x, s.rotation.y, s.rotation.z,
                    s.rotation.w, s.half_extents.x, s.half_extents.y, s.half_extents.z, s.radius,
                    s.half_height);
  };
  return key(a) <= key(b);
}

}  // namespace

Aabb bounds(const WorldShape& s) {
  Vec3 reach;
  switch (s.kind) {
    case ShapeKind::Box: {
      Obb box = obb_of(s);
      auto spread = [&](float Vec3::*c) {
        return std::fabs(box.axes[0].*c) * box.half[0] + std::fabs(box.axes[1].*c) * box.half[1] +
               std::fabs(box.axes[2].*c) * box.half[2];
      };
      reach = {spread(&Vec3::x), spread(&Vec3::y), spread(&Vec3::z)};
      break;
    }
    case ShapeKind::Sphere:
      reach = {s.radius, s.radius, s.radius};
      break;
    case ShapeKind::Capsule: {
      Vec3 h = rotate(s.rotation, {0, s.half_height, 0});
      reach = Vec3{std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)} + Vec3{s.radius, s.radius, s.radius};
      break;
    }
  }
  return {s.center - reach, s.center + reach};
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
  if (!tested_first(a, b)) return overlaps(b, a);
  float slop = kTouchSlop * (size_of(a) + size_of(b));
  // Box sorts before the rounded kinds, so a mixed pair always has the box in `a`.
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return boxes_overlap(obb_of(a), obb_of(b), slop);
  Rounded rb = rounded_of(b);
  if (a.kind == ShapeKind::Box) return within(segment_box_distance_sq(rb, obb_of(a)), rb.radius + slop);
  Rounded ra = rounded_of(a);
  return within(segment_segment_distance_sq(ra, rb), ra.radius + rb.radius + slop);
}

}  // namespace ps
