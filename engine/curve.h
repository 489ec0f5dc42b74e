// A smooth path through waypoints, sampled by distance travelled along it (for the path follower).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math.h"

namespace ps {

class Curve {
 public:
  // Centripetal Catmull-Rom through every waypoint, starting at the first and ending at the last.
  // Repeated consecutive points count once; with fewer than two distinct points the curve is that
  // point (or the origin) with length 0. Throws std::invalid_argument on a non-finite waypoint.
  void build(std::span<const Vec3> waypoints);

  float length() const { return table_.back(); }
  // Distance is clamped to [0, length].
  Vec3 point_at(float distance) const;
  // Unit direction of travel; +Z on a curve of length 0.
  Vec3 tangent_at(float distance) const;

 private:
  // p(u) = c0 + c1 u + c2 u^2 + c3 u^3 for u in [0, 1].
  struct Segment {
    Vec3 c0, c1, c2, c3;
  };
  struct Place {
    const Segment* segment;
    float u;
  };
  Place locate(float distance) const;

  // Parameter speed |dp/du| at both ends of one sample interval.
  struct Speeds {
    float start, end;
  };

  std::vector<Segment> segments_{Segment{}};
  // Distance along the curve at every sample: sample k lies in segment k / kSamples at
  // u = (k % kSamples) / kSamples; the last entry is the whole length.
  std::vector<float> table_{0.0f, 0.0f};
  std::vector<Speeds> speeds_{Speeds{}};  // per interval between samples k and k + 1
};

}  // namespace ps
