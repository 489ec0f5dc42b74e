#include "engine/curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ps {
namespace {

// Samples per segment of the distance table: enough that stepping by equal distances keeps the speed
// within a small fraction of a percent even on tight, unevenly spaced turns.
constexpr std::size_t kSamples = 64;

// Points closer than this are the same waypoint.
constexpr float kSamePoint = 1e-6f;

Vec3 evaluate(const auto& s, float u) {
  return s.c0 + (s.c1 + (s.c2 + s.c3 * u) * u) * u;
}

Vec3 derivative(const auto& s, float u) {
  return s.c1 + (s.c2 * 2.0f + s.c3 * (3.0f * u)) * u;
}

float speed(const auto& s, float u) {
  return length(derivative(s, u));
}

// Where within an interval the share f of its length is reached, taking the speed to change linearly
// from v0 to v1 across it; keeps equal distance steps even where the parameter speed changes fast.
float fraction_at(float f, float v0, float v1) {
  float b = v0, c = f * 0.5f * (v0 + v1);
  float denom = b + std::sqrt(std::max(0.0f, b * b + 2 * (v1 - v0) * c));
  return denom > 0 ? 2 * c / denom : f;
}

}  // namespace

void Curve::build(std::span<const Vec3> waypoints) {
  std::vector<Vec3> p;
  p.reserve(waypoints.size());
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    Vec3 w = waypoints[i];
    if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) {
      throw std::invalid_argument("curve: waypoint " + std::to_string(i) + " is not finite");
    }
    if (p.empty() || ps::length(w - p.back()) > kSamePoint) p.push_back(w);
  }

  segments_.clear();
  speeds_.clear();
  table_.assign(1, 0.0f);
  if (p.size() < 2) {
    segments_.push_back({p.empty() ? Vec3{} : p[0], {}, {}, {}});
    table_.push_back(0.0f);
    speeds_.assign(1, {});
    return;
  }

  // Mirrored neighbours beyond the ends, so the curve starts and ends heading along the end chords.
  auto at = [&](std::ptrdiff_t i) {
    auto n = static_cast<std::ptrdiff_t>(p.size());
    if (i < 0) return p[0] * 2.0f - p[1];
    if (i >= n) return p[n - 1] * 2.0f - p[n - 2];
    return p[static_cast<std::size_t>(i)];
  };
  for (std::ptrdiff_t i = 0; i + 1 < static_cast<std::ptrdiff_t>(p.size()); ++i) {
    Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Centripetal knot spacing: the square root of each chord length.
    float d0 = std::sqrt(ps::length(p1 - p0)), d1 = std::sqrt(ps::length(p2 - p1)),
          d2 = std::sqrt(ps::length(p3 - p2));
    Vec3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
    Vec3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
    segments_.push_back({p1, m1, p1 * -3.0f + p2 * 3.0f - m1 * 2.0f - m2, p1 * 2.0f - p2 * 2.0f + m1 + m2});
  }

  table_.reserve(segments_.size() * kSamples + 1);
  speeds_.reserve(segments_.size() * kSamples);
  double travelled = 0;
  for (const Segment& s : segments_) {
    for (std::size_t k = 0; k < kSamples; ++k) {
      float u0 = float(k) / kSamples, u1 = float(k + 1) / kSamples;
      Speeds v{speed(s, u0), speed(s, u1)};
      // Simpson's rule over the interval.
      travelled += (u1 - u0) / 6.0 * (v.start + 4.0 * speed(s, 0.5f * (u0 + u1)) + v.end);
      table_.push_back(float(travelled));
      speeds_.push_back(v);
    }
  }
}

Curve::Place Curve::locate(float distance) const {
  // Negated test so NaN lands on the start.
  float d = !(distance > 0) ? 0.0f : std::min(distance, length());
  auto k = static_cast<std::size_t>(std::upper_bound(table_.begin(), table_.end(), d) - table_.begin());
  k = std::clamp<std::size_t>(k, 1, table_.size() - 1) - 1;
  float span = table_[k + 1] - table_[k];
  float f = span > 0 ? std::clamp((d - table_[k]) / span, 0.0f, 1.0f) : 0.0f;
  float x = std::clamp(fraction_at(f, speeds_[k].start, speeds_[k].end), 0.0f, 1.0f);
  return {&segments_[k / kSamples], (float(k % kSamples) + x) / kSamples};
}

Vec3 Curve::point_at(float distance) const {
  Place at = locate(distance);
  return evaluate(*at.segment, at.u);
}

Vec3 Curve::tangent_at(float distance) const {
  Place at = locate(distance);
  Vec3 t = normalized(derivative(*at.segment, at.u));
  // The derivative vanishes where the path doubles straight back; head along the segment instead.
  if (t == Vec3{}) t = normalized(at.segment->c1 + at.segment->c2 + at.segment->c3);
  return t == Vec3{} ? Vec3{0, 0, 1} : t;
}

}  // namespace ps
