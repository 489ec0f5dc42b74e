// Signed distance to a filled polygon outline of either winding, convex or not: the sprites' stars, crowns
// and arrows.
#pragma once

#include <span>

namespace ps {

struct Point2 {
  float x, y;
};

// Negative inside, by the even-odd rule; the magnitude is the distance to the nearest edge.
float polygon_distance(Point2 p, std::span<const Point2> corners);

}  // namespace ps
