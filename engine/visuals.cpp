/*
 * Gives the half sizes of the mesh shapes, and the checks that StripRenderer's reflect attaches to
 * its points and width. The checks run on members already loaded and stop a bad scene through the
 * resolver.
 */
#include "engine/visuals.h"

#include <cmath>

namespace ps {

Vec3 shape_half_size(std::string_view shape) {
  if (shape == "capsule" || shape == "cylinder") return {0.5f, 1, 0.5f};
  if (shape == "plane") return {5, 0, 5};
  if (shape == "crown") return {0.5f, 0.375f, 0.5f};
  return {0.5f, 0.5f, 0.5f};  // cube, sphere, cone, star, and what draws as a cube
}

void StripRenderer::check_points(const std::vector<Vec3>& points, const json::Value& v, SceneResolver& r) {
  if (points.size() < 2 || points.size() > kMaxPoints)
    r.fail(v, "a strip needs 2 to " + std::to_string(kMaxPoints) + " points, found " +
                  std::to_string(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3 p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      r.fail(v.items()[i], "point " + std::to_string(i + 1) + " is out of range");
    // Only x and z count, so a step from (0, 0, 0) to (0, 3, 0) is refused: going straight up
    // gives the band no direction.
    if (i > 0 && p.x == points[i - 1].x && p.z == points[i - 1].z)
      r.fail(v.items()[i],
             "point " + std::to_string(i + 1) + " goes nowhere across the ground from the one before");
  }
}

void StripRenderer::check_width(const float& width, const json::Value& v, SceneResolver& r) {
  // Written as !(width > 0) so that NaN, for which > is false, is refused too.
  if (!(width > 0) || !std::isfinite(width))
    r.fail(v, "expected a width above 0, found " + show_number(width));
}

}  // namespace ps
