/*
 * Checks the ground cover functions against slow searches that visit every pixel of a small
 * viewport. For rows and cells, pixel_on_face casts a ray through each pixel centre and says
 * whether it meets the face, while the functions under test get the same face as four corners and
 * a matrix. The two descriptions must use the same field of view, aspect and depth range, or the
 * comparison means nothing. The functions may miss a little cover at the edges but may not claim a
 * pixel that is not covered. The remaining tests check the rows left over, the viewport's split
 * into pieces and the reach of a sun rectangle on a plane.
 */
#include "render/ground_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "render/mat4.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

// The width is ten whole cells of 16 pixels, but the height is five cells and 10 pixels over, so
// the top row of cells is cut short.
constexpr int kWidth = 160, kHeight = 90;
constexpr float kFov = 60, kNear = 0.1f;

// One view of a flat face at height 0. The expected some_rows keeps a function that never counts
// anything from passing.
struct CoverCase {
  const char* what;
  Vec3 eye;
  Quat rotation;
  float half_width, near_z, far_z;  // the face: y = 0, |x| <= half_width, near_z <= z <= far_z
  float far_plane;
  bool some_rows;  // whether any row is wholly covered
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// CoverCase.
void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.what;
}

// Whether the ray through the centre of pixel (x, y) meets the face within the view's depth range.
bool pixel_on_face(const CoverCase& c, int x, int y) {
  // t is half the view's height at depth 1, and times the aspect half its width. Row 0 is the
  // bottom one, as ny rises with y: row 0 gives -0.989 and row 89 gives 0.989.
  const float aspect = static_cast<float>(kWidth) / kHeight, t = std::tan(kFov * kDegToRad / 2);
  const float nx = (static_cast<float>(x) + 0.5f) / kWidth * 2 - 1;
  const float ny = (static_cast<float>(y) + 0.5f) / kHeight * 2 - 1;
  const Vec3 f = rotate(c.rotation, {0, 0, 1});
  const Vec3 dir =
      f + rotate(c.rotation, {1, 0, 0}) * (nx * t * aspect) + rotate(c.rotation, {0, 1, 0}) * (ny * t);
  // A level or rising ray never comes down to the ground; leaving here also avoids dividing by
  // zero below.
  if (dir.y >= 0) return false;
  const float k = -c.eye.y / dir.y;
  const Vec3 at = c.eye + dir * k;
  const float depth = k;  // dir has unit length along the view
  return depth >= kNear && depth <= c.far_plane && std::fabs(at.x) <= c.half_width && at.z >= c.near_z &&
         at.z <= c.far_z;
}

class GroundCover : public ::testing::TestWithParam<CoverCase> {
 protected:
  // Built from the same constants as pixel_on_face; change them in both places together.
  static Mat4 view_proj(const CoverCase& c) {
    return perspective(kFov, static_cast<float>(kWidth) / kHeight, kNear, c.far_plane) *
           view_matrix(c.eye, c.rotation);
  }
  // The corners go round the rectangle in order, so consecutive ones share an edge. With near_z at
  // -400 two of them lie behind the eye, where a plain perspective divide would give wrong places.
  static std::array<Vec3, 4> face(const CoverCase& c) {
    return {Vec3{c.half_width, 0, c.far_z}, Vec3{c.half_width, 0, c.near_z}, Vec3{-c.half_width, 0, c.near_z},
            Vec3{-c.half_width, 0, c.far_z}};
  }
};

// Every pixel of a covered row lies on the face, and the rows a pixel by pixel search finds covered are
// all counted but for a row at each end.
TEST_P(GroundCover, CountsOnlyRowsTheFaceCoversAtEveryPixel) {
  const CoverCase& c = GetParam();
  const RowSpan span = rows_covered(face(c), view_proj(c), kWidth, kHeight);
  // Counts the rows the search finds full, to be compared with the span's length. The span is half
  // open: first is covered, last is not.
  int full_rows = 0;
  for (int y = 0; y < kHeight; ++y) {
    bool full = true;
    for (int x = 0; x < kWidth && full; ++x) full = pixel_on_face(c, x, y);
    full_rows += full;
    EXPECT_TRUE(full || y < span.first || y >= span.last) << "row " << y << " is counted but not covered";
  }
  EXPECT_EQ(!span.empty(), c.some_rows) << "rows " << span.first << ".." << span.last;
  // Bounds how cautious rows_covered may be, a row at each end; the check in the loop bounds it
  // the other way.
  EXPECT_LE(full_rows - (span.last - span.first), 2) << "rows " << span.first << ".." << span.last;
}

// Every pixel of a covered cell lies on the face, and a cell whose neighbours all lie on it is counted.
TEST_P(GroundCover, CountsOnlyCellsTheFaceCoversAtEveryPixel) {
  const CoverCase& c = GetParam();
  // Rounding up gives (90 + 15) / 16 = 6 rows of cells, numbered from the bottom left as cy * 10 +
  // cx.
  constexpr int kCell = 16, kColumns = kWidth / kCell, kRows = (kHeight + kCell - 1) / kCell;
  const std::vector<int> cells = cells_covered(face(c), view_proj(c), kWidth, kHeight, kCell);
  // Only y needs clamping to the viewport, since the columns divide the width exactly.
  auto full = [&](int cx, int cy) {
    for (int y = cy * kCell; y < std::min((cy + 1) * kCell, kHeight); ++y)
      for (int x = cx * kCell; x < (cx + 1) * kCell; ++x)
        if (!pixel_on_face(c, x, y)) return false;
    return true;
  };
  for (int cy = 0; cy < kRows; ++cy)
    for (int cx = 0; cx < kColumns; ++cx) {
      const bool counted = std::find(cells.begin(), cells.end(), cy * kColumns + cx) != cells.end();
      EXPECT_TRUE(!counted || full(cx, cy)) << "cell " << cx << ", " << cy << " is counted but not covered";
      // A cell must be counted only when it and its eight neighbours are full. Cells on the
      // viewport's border have neighbours outside it, so they may be left out; the range tests
      // come first so that full is not asked about those.
      bool inner = true;
      for (int y = cy - 1; y <= cy + 1 && inner; ++y)
        for (int x = cx - 1; x <= cx + 1 && inner; ++x)
          inner = x >= 0 && y >= 0 && x < kColumns && y < kRows && full(x, y);
      EXPECT_TRUE(!inner || counted) << "cell " << cx << ", " << cy << " is covered with its neighbours";
    }
}

// Level along +z from 2 up, the horizon falls between rows 44 and 45. Row 44 meets the ground
// about 312 ahead and 318 to the side, inside the 400 by 400 limits, so rows 0 to 44 are covered.
const Quat kLevel{};
const Quat kDown = look_rotation({0, -0.3f, 1});

// Two of the cases without rows, by numbers: looking down, the bottom row meets the ground about
// 2.4 deep, where the view is 2.45 to each side, so a road of half width 2 fills no row. The
// nearest ground in view is about 1.9 ahead, so ground ending at z = -1 is out of sight.
INSTANTIATE_TEST_SUITE_P(
    Views, GroundCover,
    ::testing::Values(
        CoverCase{
            "wide ground to the horizon, looking slightly down", {0, 2, 0}, kDown, 400, -400, 400, 500, true},
        CoverCase{
            "level view: the ground fills the lower half", {0, 2, 0}, kLevel, 400, -400, 400, 500, true},
        CoverCase{
            "the far plane cuts the ground short of its edge", {0, 2, 0}, kDown, 400, -400, 400, 20, true},
        CoverCase{"ground ending a little ahead", {0, 2, 0}, kDown, 400, -400, 8, 500, true},
        CoverCase{"a rolled view",
                  {0, 2, 0},
                  look_rotation({0, -0.3f, 1}, {0.4f, 1, 0}),
                  400,
                  -400,
                  400,
                  500,
                  true},
        CoverCase{"a road narrower than the view", {0, 2, 0}, kDown, 2, -400, 400, 500, false},
        CoverCase{"ground wholly behind the eye", {0, 2, 0}, kDown, 400, -400, -1, 500, false},
        CoverCase{"looking up, away from the ground",
                  {0, 2, 0},
                  look_rotation({0, 1, 0.2f}),
                  400,
                  -400,
                  400,
                  500,
                  false}),
    CaseNames{});

// The covered spans may come unsorted, overlapping, empty or past the top; the gaps are expected
// in rising order, with no empty ones. For example 40..60, 0..0 and 10..45 join into 10..60, which
// leaves 0..10 and 60..90.
struct LeftCase {
  const char* what;
  std::vector<RowSpan> covered;
  std::vector<RowSpan> left;
};

TEST(GroundCoverRowsLeft, AreTheRowsNoSpanHolds) {
  const LeftCase cases[] = {
      {"nothing covered", {}, {{0, 90}}},
      {"the lower part", {{0, 40}}, {{40, 90}}},
      {"a band in the middle", {{30, 50}}, {{0, 30}, {50, 90}}},
      {"overlapping and empty spans", {{40, 60}, {0, 0}, {10, 45}}, {{0, 10}, {60, 90}}},
      {"spans past the top", {{50, 200}, {120, 130}}, {{0, 50}}},
      {"everything", {{0, 90}}, {}},
  };
  for (const LeftCase& c : cases) EXPECT_EQ(rows_left(c.covered, kHeight), c.left) << c.what;
}

// Rectangles are x0, y0, x1, y1 with the far edges left out, and may overlap or run past the
// viewport.
struct SplitCase {
  const char* what;
  std::vector<PixelRect> rects;
  std::vector<int> hidden;  // cells of 16 pixels, 10 to a row
};

// Every pixel but those of the hidden cells lies in exactly one piece, and every pixel of the rectangles
// in one that is inside.
TEST(GroundCoverSplit, PiecesTileTheViewportAndHoldTheRectanglesInside) {
  const SplitCase cases[] = {
      {"nothing", {}, {}},
      {"one rectangle", {{20, 10, 50, 40}}, {}},
      {"two apart and one empty", {{0, 0, 10, 10}, {70, 50, 150, 85}, {30, 30, 30, 60}}, {}},
      {"overlapping, past the edges", {{-20, -5, 40, 30}, {30, 20, 200, 120}}, {}},
      {"the whole viewport", {{0, 0, kWidth, kHeight}}, {}},
      {"hidden cells inside and outside a rectangle, the top row's cut short",
       {{20, 10, 50, 40}},
       {1, 2, 7, 51, 59}},
  };
  for (const SplitCase& c : cases) {
    // One flag for each of the 10 by 6 cells. Cell 51, for example, is column 1 of row 5, pixels
    // 16..32 across and 80..90 up.
    std::vector<char> hidden(60, 0);
    for (int cell : c.hidden) hidden[static_cast<std::size_t>(cell)] = 1;
    // With no hidden cells an empty span is passed instead of 60 zeros, so that form is tried as
    // well.
    const ViewportSplit split =
        split_viewport(c.rects, kWidth, kHeight, 16, c.hidden.empty() ? std::span<const char>{} : hidden);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        auto holds = [&](const PixelRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; };
        const auto inside = std::count_if(split.inside.begin(), split.inside.end(), holds);
        const auto outside = std::count_if(split.outside.begin(), split.outside.end(), holds);
        // A sum of one rules out both gaps and overlaps between pieces, and a hidden cell's pixels
        // must be in none. ASSERT ends the test at the first bad pixel instead of reporting up to
        // 14400 of them.
        ASSERT_EQ(inside + outside, hidden[static_cast<std::size_t>(y / 16 * 10 + x / 16)] ? 0 : 1)
            << c.what << ": pixel " << x << ", " << y;
        const bool in_a_rect = std::any_of(c.rects.begin(), c.rects.end(), holds);
        // The last clause lets hidden pixels through: cells 1 and 2 cut into the rectangle at 20,
        // 10. An inside piece may hold more than the rectangles do, which this check does not
        // forbid.
        ASSERT_TRUE(inside == 1 || !in_a_rect || inside + outside == 0)
            << c.what << ": pixel " << x << ", " << y;
      }
  }
}

// Every pixel whose ray meets the ground where the sun's view puts it inside the rectangle lies in the
// reach; a small rectangle reaches a small part of the window.
TEST(GroundCoverReach, HoldsEveryPixelWhereTheSunsRectangleFallsOnThePlane) {
  // The sun's axis meets the ground at (0, 0, 8), 14 ahead of the eye. Its view is 40 across, so
  // the first rectangle, 0.2 of a range of 2, is 4 across around that point.
  const Quat sun = look_rotation(normalized(Vec3{0.4f, -0.75f, 0.55f}));
  const Mat4 light = orthographic(-20, 20, -20, 20, 0.5f, 160) * view_matrix(Vec3{-32, 60, -36}, sun);
  // Only the eye, rotation and far plane are read from this case; the ground here is an endless
  // plane.
  const CoverCase view{"", {0, 2, -6}, kDown, 400, -400, 400, 500, true};
  const Mat4 view_proj = perspective(kFov, static_cast<float>(kWidth) / kHeight, kNear, view.far_plane) *
                         view_matrix(view.eye, view.rotation);
  for (const SunRect& rect : {SunRect{-0.1f, -0.1f, 0.1f, 0.1f}, SunRect{0.2f, -0.3f, 0.3f, -0.2f}}) {
    const PixelRect reach = plane_reach({0, 0, 0}, {0, 1, 0}, light, rect, view_proj, kWidth, kHeight);
    int reached = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const float t = std::tan(kFov * kDegToRad / 2), aspect = static_cast<float>(kWidth) / kHeight;
        const float nx = (static_cast<float>(x) + 0.5f) / kWidth * 2 - 1;
        const float ny = (static_cast<float>(y) + 0.5f) / kHeight * 2 - 1;
        const Vec3 dir = rotate(view.rotation, {0, 0, 1}) +
                         rotate(view.rotation, {1, 0, 0}) * (nx * t * aspect) +
                         rotate(view.rotation, {0, 1, 0}) * (ny * t);
        if (dir.y >= 0) continue;
        // The pixel's ground point goes into the sun's clip coordinates, the same -1 to 1 units
        // the rectangle is given in.
        const Vec3 at = light.transform_point(view.eye + dir * (-view.eye.y / dir.y));
        if (at.x < rect.x0 || at.x > rect.x1 || at.y < rect.y0 || at.y > rect.y1) continue;
        ++reached;
        EXPECT_TRUE(x >= reach.x0 && x < reach.x1 && y >= reach.y0 && y < reach.y1)
            << "pixel " << x << ", " << y << " outside " << reach.x0 << "," << reach.y0 << ".." << reach.x1
            << "," << reach.y1;
      }
    // Without a pixel reached, the check inside the loop would never have run.
    EXPECT_GT(reached, 0) << "the rectangle falls in view";
    EXPECT_LT((reach.x1 - reach.x0) * (reach.y1 - reach.y0), kWidth * kHeight / 2);
  }
  // The sun's own sideways axis as the normal gives a plane its rays run along, so they have no
  // single landing point on it. The expected answer is then the whole viewport, which leaves
  // nothing out.
  EXPECT_EQ(plane_reach({0, 0, 0}, rotate(sun, {1, 0, 0}), light, {-0.1f, -0.1f, 0.1f, 0.1f}, view_proj,
                        kWidth, kHeight),
            (PixelRect{0, 0, kWidth, kHeight}))
      << "a plane along the sun's rays";
}

}  // namespace
}  // namespace ps::test
