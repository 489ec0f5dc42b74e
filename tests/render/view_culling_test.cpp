#include "render/view_culling.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ps::test
