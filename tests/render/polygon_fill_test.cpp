/*
 * Checks filled shapes at two levels: the signed distance from a point to an outline, and the
 * finished star and crown pictures. The distance test feeds one concave outline in both vertex
 * orders and expects the same sign, negative inside. The picture tests sample alpha at chosen
 * points, so they pin down the silhouette and not exact pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/polygon_shape.h"
#include "render/sprite_pictures.h"

namespace ps::test {
namespace {

// Coverage (alpha 0..1) of a picture at a point in picture units ([-1, 1] across, y up).
float alpha_at(const Picture& pic, float x, float y) {
  // At 128 pixels wide, x = -0.8 reads column 12; x = 1 would give 128, one past the end, hence
  // the clamp.
  int px = std::clamp(static_cast<int>((x + 1) / 2 * static_cast<float>(pic.width)), 0, pic.width - 1);
  int py = std::clamp(static_cast<int>((1 - y) / 2 * static_cast<float>(pic.height)), 0, pic.height - 1);
  return pic.rgba[static_cast<std::size_t>((py * pic.width + px) * 4 + 3)] / 255.0f;
}

// The edges stay the same; only the direction they are walked in flips.
std::vector<Point2> reversed(std::vector<Point2> v) {
  return {v.rbegin(), v.rend()};
}

TEST(PolygonFill, ConcaveOutlinesFillTheSameInEitherWinding) {
  // An arrow head pointing right with a notch cut into its back: concave at (0, 0).
  const std::vector<Point2> arrow{{-1, -1}, {1, 0}, {-1, 1}, {0, 0}};
  struct Case {
    Point2 p;
    bool inside;
    const char* where;
  };
  const Case cases[] = {{{0.5f, 0}, true, "the point's body"},     {{-0.8f, 0.85f}, true, "the upper barb"},
                        {{-0.8f, -0.85f}, true, "the lower barb"}, {{-0.5f, 0}, false, "the notch"},
                        {{1.2f, 0}, false, "beyond the tip"},      {{0, 0.9f}, false, "above"}};
  for (const auto& outline : {arrow, reversed(arrow)})
    for (const Case& c : cases) {
      float d = polygon_distance(c.p, outline);
      EXPECT_EQ(d < 0, c.inside) << c.where << " at distance " << d;
    }
  // The magnitude is the distance to the nearest edge, inside and out.
  EXPECT_NEAR(polygon_distance({-0.5f, 0}, arrow), 0.5f / std::sqrt(2.0f), 1e-4f);
  // The nearest edge runs from (-1, -1) to (1, 0), about 0.224 away; the notch corner is 0.5 away.
  EXPECT_NEAR(polygon_distance({0.5f, 0}, reversed(arrow)), -0.5f / std::sqrt(5.0f), 1e-4f);
}

TEST(PolygonFill, TheStarHasFivePointsAndNotches) {
  const Picture star = *draw_picture("star", 128);
  EXPECT_GT(alpha_at(star, 0, -0.05f), 0.9f) << "the middle";
  for (int i = 0; i < 5; ++i) {
    // Points stand 72 degrees apart from straight up, with each notch 36 degrees further round.
    // Notches are sampled at radius 0.7, nearer the centre than the points' 0.8, so a plain disc
    // would fail.
    float tip = 6.2831853f * static_cast<float>(i) / 5 + 1.5708f, notch = tip + 6.2831853f / 10;
    EXPECT_GT(alpha_at(star, 0.8f * std::cos(tip), -0.05f + 0.8f * std::sin(tip)), 0.9f) << "point " << i;
    EXPECT_LT(alpha_at(star, 0.7f * std::cos(notch), -0.05f + 0.7f * std::sin(notch)), 0.1f) << "notch " << i;
  }
}

TEST(PolygonFill, TheCrownHasThreePeaksOverItsBand) {
  const Picture crown = *draw_picture("crown", 128);
  struct Case {
    float x, y;
    bool filled;
    const char* where;
  };
  // The valleys are sampled lower than the peaks, so a crown with a flat top fails.
  const Case cases[] = {{-0.82f, 0.35f, true, "left peak"},      {0, 0.55f, true, "middle peak"},
                        {0.82f, 0.35f, true, "right peak"},      {-0.4f, 0.2f, false, "left valley"},
                        {0.4f, 0.2f, false, "right valley"},     {0, -0.3f, true, "the body"},
                        {-0.75f, -0.6f, true, "the band's end"}, {0, 0.85f, false, "over the middle peak"}};
  for (const Case& c : cases) EXPECT_EQ(alpha_at(crown, c.x, c.y) > 0.5f, c.filled) << c.where;
}

}  // namespace
}  // namespace ps::test
