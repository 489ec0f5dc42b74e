#include "render/polygon_shape.h"

#include <algorithm>
#include <cmath>

namespace ps {

float polygon_distance(Point2 p, std::span<const Point2> corners) {
  float nearest2 = 1e30f;
  bool inside = false;
  for (std::size_t i = 0, n = corners.size(), j = n - 1; i < n; j = i++) {
    const Point2 a = corners[j], b = corners[i];
    const float ex = b.x - a.x, ey = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const float len2 = ex * ex + ey * ey;
    const float h = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = px - ex * h, dy = py - ey * h;
    nearest2 = std::min(nearest2, dx * dx + dy * dy);
    // A crossing of the horizontal ray to the right of p; half-open in y so a shared corner counts once.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ex) inside = !inside;
  }
  const float d = std::sqrt(nearest2);
  return inside ? -d : d;
}

}  // namespace ps
