/*
 * Checks Curve, which is built from waypoints and then queried by distance travelled rather than
 * by segment. The parameterized tests run over each set from paths() and measure general
 * properties: waypoints are met, speed is even and tangents follow the motion. The plain tests pin
 * exact answers for degenerate input such as repeated, missing, reversing or non-finite points.
 * build() has to come before the queries, except that a default Curve already answers as a point
 * at the origin.
 */
#include "engine/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace ps {
namespace {

struct Path {
  std::string name;
  std::vector<Vec3> points;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the set's name and not a
// dump of its points.
void PrintTo(const Path& p, std::ostream* os) {
  *os << p.name;
}

// Waypoint sets the follower meets: gentle race lines, hairpins, very uneven spacing, climbs.
std::vector<Path> paths() {
  return {
      {"race_line", {{0, 0, 0}, {0, 0, 20}, {5, 0, 40}, {5, 0, 60}, {-3, 0, 85}, {0, 0, 110}}},
      {"hairpin", {{0, 0, 0}, {0, 0, 10}, {2, 0, 12}, {4, 0, 10}, {4, 0, 0}}},
      {"uneven_spacing", {{0, 0, 0}, {0, 0, 0.3f}, {0, 0, 30}, {10, 0, 31}, {10, 0, 31.5f}, {40, 0, 60}}},
      {"climb_and_turn", {{0, 0, 0}, {0, 2, 10}, {3, 6, 18}, {10, 6, 20}, {15, 3, 15}}},
      {"right_angle", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}},
  };
}

Curve built(const std::vector<Vec3>& points) {
  Curve c;
  c.build(points);
  return c;
}

// Distance from p to the curve, by a fine scan and then a local refinement.
float distance_to(const Curve& c, Vec3 p) {
  // The scan picks the right stretch of curve first, since halving alone could settle on a
  // nearer-looking but wrong bend. For a curve 30 long, one step is 0.0075.
  constexpr int kScan = 4000;
  float step = c.length() / kScan, best_s = 0, best = 1e9f;
  for (int i = 0; i <= kScan; ++i) {
    float d = length(c.point_at(i * step) - p);
    if (d < best) best = d, best_s = i * step;
  }
  for (float h = step; h > 1e-6f; h *= 0.5f) {
    // Both candidates are computed before the loop body runs, so an improvement at best_s - h does
    // not shift the second one. Candidates may fall outside the curve at either end, which relies
    // on point_at clamping.
    for (float s : {best_s - h, best_s + h}) {
      float d = length(c.point_at(s) - p);
      if (d < best) best = d, best_s = s;
    }
  }
  return best;
}

class CurvePaths : public testing::TestWithParam<Path> {};

TEST_P(CurvePaths, StartsAndEndsAtTheEndsAndPassesEveryWaypoint) {
  const auto& pts = GetParam().points;
  Curve c = built(pts);
  EXPECT_LT(length(c.point_at(0) - pts.front()), 1e-5f);
  EXPECT_LT(length(c.point_at(c.length()) - pts.back()), 1e-4f);
  for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_LT(distance_to(c, pts[i]), 1e-3f) << "waypoint " << i;
}

TEST_P(CurvePaths, EqualDistanceStepsGiveEvenSpeed) {
  Curve c = built(GetParam().points);
  // Short enough that the chord between samples measures the arc even on the tightest kink.
  constexpr float kStep = 0.02f;
  float worst = 0;
  Vec3 prev = c.point_at(0);
  for (float s = kStep; s <= c.length(); s += kStep) {
    Vec3 p = c.point_at(s);
    // A ratio of 1 means the point moved exactly kStep; the 0.01 bound allows chords from 0.0198
    // to 0.0202.
    worst = std::max(worst, std::fabs(length(p - prev) / kStep - 1));
    prev = p;
  }
  EXPECT_LT(worst, 0.01f);
}

TEST_P(CurvePaths, TangentIsUnitAndPointsAlongTravel) {
  Curve c = built(GetParam().points);
  // The 0.01 margin at both ends keeps s - 0.005 and s + 0.005 inside the curve, so clamping never
  // shortens the central difference below.
  for (float s = 0.01f; s < c.length() - 0.01f; s += c.length() / 500) {
    Vec3 t = c.tangent_at(s);
    EXPECT_NEAR(length(t), 1, 1e-4f);
    Vec3 ahead = normalized(c.point_at(s + 0.005f) - c.point_at(s - 0.005f));
    // A dot product of 0.99 allows about 8 degrees between the tangent and the measured direction.
    EXPECT_GT(dot(t, ahead), 0.99f) << "at " << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, CurvePaths, testing::ValuesIn(paths()), test::CaseNames{});

TEST(Curve, CollinearWaypointsMakeAStraightLine) {
  Curve c = built({{1, 0, 0}, {1, 0, 0.5f}, {1, 0, 7}, {1, 0, 8}, {1, 0, 30}});
  EXPECT_NEAR(c.length(), 30, 1e-3f);
  for (float s = 0; s <= c.length(); s += 0.37f) {
    Vec3 p = c.point_at(s);
    // The line starts at z = 0 and runs along z, so distance and z must agree despite gaps as
    // different as 0.5 and 22.
    EXPECT_NEAR(p.z, s, 2e-3f);
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_EQ(c.tangent_at(s), (Vec3{0, 0, 1}));
  }
}

TEST(Curve, DistanceIsClamped) {
  Curve c = built({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  EXPECT_EQ(c.point_at(-5), c.point_at(0));
  EXPECT_EQ(c.point_at(c.length() + 5), c.point_at(c.length()));
  // NaN fails every ordered comparison, so a clamp can let it through; it has to count as the
  // start.
  EXPECT_EQ(c.point_at(std::nanf("")), c.point_at(0));
  EXPECT_EQ(c.tangent_at(1e9f), c.tangent_at(c.length()));
}

TEST(Curve, RepeatedWaypointsCountOnce) {
  Curve once = built({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  Curve twice = built({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 10}, {10, 0, 10}, {10, 0, 10}});
  // Exact equality is intended: dropping repeats must leave the same input, and so the same
  // results bit for bit.
  EXPECT_EQ(once.length(), twice.length());
  for (float s = 0; s < once.length(); s += 0.5f) EXPECT_EQ(once.point_at(s), twice.point_at(s));
}

TEST(Curve, FewerThanTwoPointsIsAPoint) {
  struct Case {
    std::vector<Vec3> points;
    Vec3 at;
  };
  // No points give the origin, one point gives itself, and two equal points collapse to one. With
  // no direction to follow, the tangent falls back to +z.
  for (const Case& k :
       {Case{{}, {0, 0, 0}}, Case{{{1, 2, 3}}, {1, 2, 3}}, Case{{{1, 2, 3}, {1, 2, 3}}, {1, 2, 3}}}) {
    Curve c = built(k.points);
    EXPECT_EQ(c.length(), 0);
    EXPECT_EQ(c.point_at(0), k.at);
    EXPECT_EQ(c.point_at(4), k.at);
    EXPECT_EQ(c.tangent_at(1), (Vec3{0, 0, 1}));
  }
  EXPECT_EQ(Curve{}.length(), 0);
  EXPECT_EQ(Curve{}.point_at(2), (Vec3{}));
}

TEST(Curve, DoublingBackKeepsAUnitTangent) {
  Curve c = built({{0, 0, 0}, {0, 0, 10}, {0, 0, 0}});
  EXPECT_NEAR(c.length(), 20, 1e-2f);
  // The path goes 10 out and 10 back, so the turn lies at distance 10. Travel reverses there,
  // where a derivative can vanish and leave nothing to normalize.
  EXPECT_LT(length(c.point_at(10) - Vec3{0, 0, 10}), 1e-2f);
  for (float s = 0; s <= c.length(); s += 0.25f) EXPECT_NEAR(length(c.tangent_at(s)), 1, 1e-4f) << s;
}

TEST(Curve, RejectsNonFiniteWaypoint) {
  Curve c;
  std::vector<Vec3> pts{{0, 0, 0}, {0, std::nanf(""), 1}};
  EXPECT_THROW(c.build(pts), std::invalid_argument);
}

}  // namespace
}  // namespace ps
