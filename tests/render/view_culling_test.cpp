#include "render/view_culling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/mat4.h"
#include "render/mesh_data.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

// A viewer at the origin looking along +Z with a 90° square view: at depth z the sides are at x, y = ±z.
Frustum square_view() {
  return Frustum(perspective(90, 1, 0.1f, 100) * view_matrix({0, 0, 0}, Quat{}));
}

struct CullCase {
  const char* what;
  Bounds sphere;
  bool seen;
};

void PrintTo(const CullCase& c, std::ostream* os) {
  *os << c.what;
}

class ViewCulling : public ::testing::TestWithParam<CullCase> {};

TEST_P(ViewCulling, KeepsWhatTouchesTheViewAndDropsWhatLiesWhollyOutside) {
  EXPECT_EQ(square_view().touches(GetParam().sphere), GetParam().seen) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Spheres, ViewCulling,
                         ::testing::Values(CullCase{"ahead", {{0, 0, 10}, 1}, true},
                                           CullCase{"behind the viewer", {{0, 0, -10}, 1}, false},
                                           CullCase{"straddling the right side", {{10.5f, 0, 10}, 1}, true},
                                           CullCase{"wholly right of the view", {{12, 0, 10}, 1}, false},
                                           CullCase{"wholly below the view", {{0, -12, 10}, 1}, false},
                                           CullCase{"straddling the far plane", {{0, 0, 100.5f}, 1}, true},
                                           CullCase{"beyond the far plane", {{0, 0, 102}, 1}, false}),
                         CaseNames{});

TEST(ViewCullingBounds, FollowThePlacementAndItsLargestStretch) {
  Bounds b = bounds_of("sphere", trs({1, 2, 3}, Quat{}, {2, 4, 2}));
  EXPECT_FLOAT_EQ(b.centre.x, 1);
  EXPECT_FLOAT_EQ(b.centre.y, 2);
  EXPECT_FLOAT_EQ(b.centre.z, 3);
  EXPECT_FLOAT_EQ(b.radius, 2);  // a unit sphere's 0.5, stretched 4 times along Y
}

// A band's sphere lies round its line wherever that runs in its object's space, not round the object.
TEST(ViewCullingBounds, HoldEveryPointOfABandWhereverItIsPlaced) {
  DrawItem band;
  band.shape = kStripShape;
  band.model = trs({5, 1, -3}, angle_axis(30, {0, 1, 0}), {2, 1, 2});
  band.strip = {{20, 0, 20}, {30, 0, 20}, {30, 0.5f, 30}};
  band.strip_width = 4;
  const Solid solid = solid_of(band);
  const Bounds b = bounds_of(solid.shape, solid.model);
  for (const Vertex& v : make_strip(band.strip, band.strip_width).vertices)
    EXPECT_LE(length(band.model.transform_point(v.position) - b.centre), b.radius + 1e-3f);
  EXPECT_LT(b.radius, 40) << "about the band's own size";
}

TEST(FittedFov, NarrowWindowsWidenTheViewUpToALimit) {
  EXPECT_FLOAT_EQ(fitted_fov_y(60, 16.0f / 9), 60);
  EXPECT_FLOAT_EQ(fitted_fov_y(60, 20.0f / 9), 60) << "wider windows keep the scene's view";
  // At 4:3 the horizontal view equals the 16:9 one.
  float wide = 2 * std::atan(std::tan(30 * kDegToRad) * 16 / 9);
  float at_4_3 = 2 * std::atan(std::tan(fitted_fov_y(60, 4.0f / 3) * kDegToRad / 2) * 4 / 3);
  EXPECT_NEAR(at_4_3, wide, 1e-4f);
  EXPECT_FLOAT_EQ(fitted_fov_y(60, 9.0f / 16), 100);
}

}  // namespace
}  // namespace ps::test
