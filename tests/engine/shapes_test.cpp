/*
 * Checks the overlap test between boxes, spheres and capsules, and the axis-aligned bounds around
 * them. A table of hand-placed pairs covers contact, near misses and turned shapes; random shapes
 * are then compared with distances worked out here by simpler means. Overlap has to give the same
 * answer in both argument orders, and touching counts as overlapping. The small builders at the
 * top fill WorldShape by position, so they depend on the order of its fields.
 */
#include "engine/shapes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace ps {
namespace {

// Half the diagonal of a square with half extent 1: how far an edge of such a cube reaches once it
// is turned by 45 degrees.
constexpr float kRoot2 = 1.41421356f;

// The radius is left at 0, and check_against_sampling relies on that when it subtracts the radius
// of either shape.
WorldShape box(Vec3 c, Vec3 half, Quat r = {}) {
  return {ShapeKind::Box, c, r, half, 0, 0};
}
WorldShape sphere(Vec3 c, float radius) {
  return {ShapeKind::Sphere, c, {}, {}, radius, 0};
}
// The half height measures the inner segment along local y without the round ends: radius 1 and
// half height 2 reach 3 from the centre.
WorldShape capsule(Vec3 c, float radius, float half_height, Quat r = {}) {
  return {ShapeKind::Capsule, c, r, {}, radius, half_height};
}

const Quat kZ45 = angle_axis(45, {0, 0, 1});
const Quat kY45 = angle_axis(45, {0, 1, 0});
const Quat kTilt = angle_axis(37, {0.3f, 1, 0.6f});  // turns a whole configuration off the world axes

// The same pair of shapes with the whole configuration turned about the origin.
std::array<WorldShape, 2> turned(WorldShape a, WorldShape b, Quat q) {
  // Loops over pointers because a braced list of the shapes themselves would hold copies, and the
  // changes would be lost.
  for (WorldShape* s : {&a, &b}) {
    s->center = rotate(q, s->center);
    // q stands on the left so that the common turn is applied after the shape's own; the other
    // order would change how the two shapes lie to each other.
    s->rotation = q * s->rotation;
  }
  return {a, b};
}

struct OverlapCase {
  std::string name;
  WorldShape a, b;
  bool expected;
  bool bounds_overlap;  // the shapes' boxes overlap (meaningful for cases that must not overlap)
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<OverlapCase> overlap_cases() {
  // Two cubes with edges facing each other across x, skew to each other; only an edge-pair axis parts them.
  auto edge_pair = [](float gap) {
    // Each cube points an edge at the other and reaches kRoot2 towards it, so centres 2 * kRoot2 +
    // gap apart leave exactly the gap: 0.02 parts them, 0 touches, -0.02 overlaps.
    return turned(box({0, 0, 0}, {1, 1, 1}, kZ45), box({2 * kRoot2 + gap, 0, 0}, {1, 1, 1}, kY45), kTilt);
  };
  auto [edge_a, edge_b] = edge_pair(0.02f);
  auto [edge_touch_a, edge_touch_b] = edge_pair(0.0f);
  auto [edge_in_a, edge_in_b] = edge_pair(-0.02f);
  // The axes cross at a right angle, 0.95 apart along z, while the radii add up to 0.9, which
  // leaves a gap of 0.05.
  auto [skew_a, skew_b] = turned(capsule({0, 0, 0}, 0.5f, 2, kZ45),
                                 capsule({0, 0, 0.95f}, 0.4f, 2, angle_axis(-45, {0, 0, 1})), kTilt);
  // The near-corner rows sit either side of contact: from the corner at 1 to a sphere at 1.6 on
  // each axis is 0.6 * 1.732 = 1.04, more than the radius 1, while 1.55 gives 0.95. Rows with
  // false then true are those where the bounds overlap but the shapes do not, so a test of bounds
  // alone would get them wrong.
  return {
      {"sphere_sphere_touching", sphere({0, 0, 0}, 1), sphere({2, 0, 0}, 1), true, true},
      {"sphere_sphere_apart", sphere({0, 0, 0}, 1), sphere({2.001f, 0, 0}, 1), false, false},
      {"sphere_inside_sphere", sphere({0, 0, 0}, 3), sphere({0.5f, 0, 0}, 1), true, true},
      {"sphere_box_face_touching", box({0, 0, 0}, {1, 2, 3}), sphere({0, 3, 0}, 1), true, true},
      {"sphere_box_face_apart", box({0, 0, 0}, {1, 2, 3}), sphere({0, 3.001f, 0}, 1), false, false},
      {"sphere_inside_box", box({0, 0, 0}, {5, 5, 5}), sphere({1, 1, 1}, 1), true, true},
      {"sphere_box_near_corner_apart", box({0, 0, 0}, {1, 1, 1}), sphere({1.6f, 1.6f, 1.6f}, 1), false, true},
      {"sphere_box_near_corner_overlap", box({0, 0, 0}, {1, 1, 1}), sphere({1.55f, 1.55f, 1.55f}, 1), true,
       true},
      {"sphere_turned_box_apart", box({0, 0, 0}, {1, 1, 1}, kZ45), sphere({1.2f, 1.2f, 0}, 0.3f), false,
       true},
      {"sphere_turned_box_touching", box({0, 0, 0}, {1, 1, 1}, kZ45), sphere({2, 0, 0}, 2 - kRoot2), true,
       true},
      {"box_box_face_touching", box({0, 0, 0}, {1, 1, 1}), box({2, 0.5f, 0}, {1, 1, 1}), true, true},
      {"box_box_face_apart", box({0, 0, 0}, {1, 1, 1}), box({2.001f, 0.5f, 0}, {1, 1, 1}), false, false},
      {"box_inside_box", box({0, 0, 0}, {4, 4, 4}), box({1, 0, 0}, {1, 1, 1}, kTilt), true, true},
      {"box_turned_box_face_apart", box({0, 0, 0}, {1, 1, 1}), box({2.2f, 2.2f, 0}, {1, 1, 1}, kZ45), false,
       true},
      {"box_turned_box_overlap", box({0, 0, 0}, {1, 1, 1}), box({1.6f, 1.6f, 0}, {1, 1, 1}, kZ45), true,
       true},
      {"box_box_edge_pair_apart", edge_a, edge_b, false, true},
      {"box_box_edge_pair_touching", edge_touch_a, edge_touch_b, true, true},
      {"box_box_edge_pair_overlap", edge_in_a, edge_in_b, true, true},
      {"capsule_sphere_side_touching", capsule({0, 0, 0}, 1, 2), sphere({2, 1, 0}, 1), true, true},
      {"capsule_sphere_cap_touching", capsule({0, 0, 0}, 1, 2), sphere({0, 5, 0}, 2), true, true},
      {"capsule_sphere_cap_apart", capsule({0, 0, 0}, 1, 2), sphere({0, 5.001f, 0}, 2), false, false},
      {"capsule_sphere_past_cap_apart", capsule({0, 0, 0}, 1, 2), sphere({0.85f, 2.85f, 0}, 0.15f), false,
       true},
      {"capsule_capsule_crossed_touching", capsule({0, 0, 0}, 1, 2),
       capsule({0, 0, 2}, 1, 2, angle_axis(90, {0, 0, 1})), true, true},
      {"capsule_capsule_crossed_apart", capsule({0, 0, 0}, 1, 2),
       capsule({0, 0, 2.001f}, 1, 2, angle_axis(90, {0, 0, 1})), false, false},
      {"capsule_capsule_parallel_touching", capsule({0, 0, 0}, 0.5f, 3), capsule({1, 4, 0}, 0.5f, 3), true,
       true},
      {"capsule_capsule_tips_apart", capsule({0, 0, 0}, 0.5f, 1), capsule({0, 3.01f, 0}, 0.5f, 1), false,
       false},
      {"capsule_capsule_skew_apart", skew_a, skew_b, false, true},
      {"capsule_box_side_touching", box({0, 0, 0}, {1, 1, 1}), capsule({2, 0, 0}, 1, 3), true, true},
      {"capsule_box_side_apart", box({0, 0, 0}, {1, 1, 1}), capsule({2.001f, 0, 0}, 1, 3), false, false},
      {"capsule_box_end_touching", box({0, 0, 0}, {1, 1, 1}), capsule({0, 4, 0}, 1, 2), true, true},
      {"capsule_through_box", box({0, 0, 0}, {1, 1, 1}), capsule({0, 0, 0}, 0.1f, 5, kTilt), true, true},
      {"capsule_past_box_edge_apart", box({0, 0, 0}, {1, 1, 1}),
       capsule({1.5f, 1.5f, 0}, 0.6f, 3, angle_axis(90, {1, 0, 0})), false, true},
      {"capsule_past_box_edge_overlap", box({0, 0, 0}, {1, 1, 1}),
       capsule({1.4f, 1.4f, 0}, 0.6f, 3, angle_axis(90, {1, 0, 0})), true, true},
      {"capsule_along_turned_box_apart", box({0, 0, 0}, {1, 1, 1}, kZ45),
       capsule({1.3f, 1.3f, 0}, 0.4f, 0.5f, kZ45), false, true},
  };
}

class OverlapTable : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTable, MatchesExpectedBothWaysRound) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(overlaps(c.a, c.b), c.expected);
  // The swapped call matters because a mixed pair, such as box and sphere, may take a different
  // path by argument order.
  EXPECT_EQ(overlaps(c.b, c.a), c.expected);
  EXPECT_EQ(overlaps(bounds(c.a), bounds(c.b)), c.bounds_overlap);
}

INSTANTIATE_TEST_SUITE_P(Pairings, OverlapTable, testing::ValuesIn(overlap_cases()), test::CaseNames{});

// Compares bounds() with the extremes of the eight corners, turned one by one.
TEST(Bounds, TightAroundTurnedBox) {
  WorldShape b = box({1, 2, 3}, {1, 2, 0.5f}, kTilt);
  // Starts inside out, with lo huge and hi its negative, so the first corner replaces both.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi = -lo;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the index choose the signs: corner 5, binary 101, gives (1, -2, 0.5).
    Vec3 local{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 2.0f : -2.0f, corner & 4 ? 0.5f : -0.5f};
    Vec3 p = b.center + rotate(b.rotation, local);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  Aabb got = bounds(b);
  for (auto [g, want] : {std::pair{got.min, lo}, std::pair{got.max, hi}}) {
    EXPECT_NEAR(g.x, want.x, 1e-5f);
    EXPECT_NEAR(g.y, want.y, 1e-5f);
    EXPECT_NEAR(g.z, want.z, 1e-5f);
  }
}

TEST(Bounds, CapsuleAndSphere) {
  // Turned by 90 degrees about z the capsule lies along x and reaches 2 + 0.5 either side of x =
  // 1, from -1.5 to 3.5; across it only the radius 0.5 counts.
  Aabb c = bounds(capsule({1, 0, 0}, 0.5f, 2, angle_axis(90, {0, 0, 1})));
  EXPECT_NEAR(c.min.x, -1.5f, 1e-5f);
  EXPECT_NEAR(c.max.x, 3.5f, 1e-5f);
  EXPECT_NEAR(c.min.y, -0.5f, 1e-5f);
  EXPECT_NEAR(c.max.z, 0.5f, 1e-5f);
  Aabb s = bounds(sphere({0, 1, 2}, 3));
  EXPECT_EQ(s.min, (Vec3{-3, -2, -1}));
  EXPECT_EQ(s.max, (Vec3{3, 4, 5}));
}

// Independent references: distances measured by densely sampling the segments.
float point_box_distance(Vec3 p, const WorldShape& b) {
  // Moves the point into the box's own frame, where the conjugate undoes a unit rotation. What
  // sticks out beyond the half extents on each axis is the offset, and it is zero for a point
  // inside.
  Vec3 l = rotate(conjugate(b.rotation), p - b.center);
  Vec3 out{std::max(std::fabs(l.x) - b.half_extents.x, 0.0f),
           std::max(std::fabs(l.y) - b.half_extents.y, 0.0f),
           std::max(std::fabs(l.z) - b.half_extents.z, 0.0f)};
  return length(out);
}

// Maps t from 0 to 1 onto the inner segment, from -half_height to +half_height along the capsule's
// y axis.
Vec3 segment_point(const WorldShape& c, float t) {
  return c.center + rotate(c.rotation, {0, c.half_height * (2 * t - 1), 0});
}

float point_segment_distance(Vec3 p, const WorldShape& c) {
  Vec3 a = segment_point(c, 0), d = segment_point(c, 1) - a;
  // Projects the point onto the segment and clamps to its ends. A half height of 0 would divide by
  // zero; the random capsules have at least 0.2.
  float t = std::clamp(dot(p - a, d) / dot(d, d), 0.0f, 1.0f);
  return length(p - (a + d * t));
}

Quat random_rotation(std::mt19937& rng) {
  std::uniform_real_distribution<float> angle(0, 360), axis(-1, 1);
  // The axis is not of unit length, as with kTilt, so the tests count on angle_axis to normalise
  // it.
  return angle_axis(angle(rng), {axis(rng), axis(rng), axis(rng) + 0.01f});
}

// Decides the random cases whose sampled distance is clearly away from the contact distance.
template <typename Distance>
void check_against_sampling(std::uint32_t seed, Distance sampled_distance) {
  // A fixed seed lets the same build repeat a failing case, which SCOPED_TRACE names by its index.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pos(-3, 3), size(0.2f, 2);
  int decided = 0;
  for (int i = 0; i < 3000; ++i) {
    WorldShape other =
        box({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)}, random_rotation(rng));
    WorldShape cap =
        capsule({pos(rng), pos(rng), pos(rng)}, size(rng) * 0.5f, size(rng), random_rotation(rng));
    // Odd rounds swap the box for a capsule at the same centre and rotation, so both pairings get
    // about half the cases.
    if (i % 2) other = capsule(other.center, size(rng) * 0.5f, size(rng), other.rotation);
    // The sampled distance runs to the inner segment, so the radii come off here; a negative gap
    // means overlap.
    float gap = sampled_distance(other, cap) - cap.radius - other.radius;
    // Sampling overestimates by at most a little; skip the undecidable band.
    if (std::fabs(gap) < 0.01f) continue;
    ++decided;
    SCOPED_TRACE(i);
    ASSERT_EQ(overlaps(other, cap), gap < 0);
    ASSERT_EQ(overlaps(cap, other), gap < 0);
  }
  // Guards against a test that passes by skipping: more than 2500 of the 3000 cases must be clear
  // enough to judge.
  EXPECT_GT(decided, 2500);
}

TEST(Overlaps, RoundedShapesAgreeWithSampledDistance) {
  check_against_sampling(7, [](const WorldShape& other, const WorldShape& cap) {
    float best = 1e9f;
    // The segment is at most 4 long, so samples lie no more than 0.002 apart and the nearest is
    // within 0.001 of the true closest point, well inside the 0.01 band skipped above.
    for (int k = 0; k <= 2000; ++k) {
      Vec3 p = segment_point(cap, k / 2000.0f);
      best = std::min(best, other.kind == ShapeKind::Box ? point_box_distance(p, other)
                                                         : point_segment_distance(p, other));
    }
    return best;
  });
}

// Bounds must never miss a real contact, or code that filters pairs by their bounds first would
// lose collisions. The reverse is not required.
TEST(Overlaps, ImpliesBoundsOverlap) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-3, 3), size(0.1f, 2);
  std::uniform_int_distribution<int> kind(0, 2);
  int hits = 0;
  for (int i = 0; i < 5000; ++i) {
    std::array<WorldShape, 2> s;
    for (WorldShape& w : s) {
      // Fills all fields whatever the kind, unlike the builders above, so a box here also has a
      // radius. The cast needs the shape kinds to have the values 0 to 2.
      w = {ShapeKind(kind(rng)),
           {pos(rng), pos(rng), pos(rng)},
           random_rotation(rng),
           {size(rng), size(rng), size(rng)},
           size(rng),
           size(rng)};
    }
    bool hit = overlaps(s[0], s[1]);
    hits += hit;
    ASSERT_EQ(hit, overlaps(s[1], s[0])) << i;
    if (hit) {
      ASSERT_TRUE(overlaps(bounds(s[0]), bounds(s[1]))) << i;
    }
  }
  // The implication proves nothing unless shapes do overlap, so a fair number of hits is demanded.
  EXPECT_GT(hits, 500);
}

}  // namespace
}  // namespace ps
