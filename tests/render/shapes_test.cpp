#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/visuals.h"
#include "render/mesh_data.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

struct Extent {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

Extent extent_of(const MeshData& m) {
  Extent e;
  for (const Vertex& v : m.vertices) {
    e.lo = {std::min(e.lo.x, v.position.x), std::min(e.lo.y, v.position.y), std::min(e.lo.z, v.position.z)};
    e.hi = {std::max(e.hi.x, v.position.x), std::max(e.hi.y, v.position.y), std::max(e.hi.z, v.position.z)};
  }
  return e;
}

struct ShapeCase {
  std::string name;
  Vec3 size;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

void check_shape(const ShapeCase& c, MeshDetail detail) {
  auto mesh = make_shape(c.name, detail);
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  Extent e = extent_of(*mesh);
  // A coarse 10-sided lathe spans cos 18° of its diameter across the flats.
  const float slack = detail == MeshDetail::Full ? 0.02f : 0.06f;
  EXPECT_NEAR(e.hi.x - e.lo.x, c.size.x, slack);
  EXPECT_NEAR(e.hi.y - e.lo.y, c.size.y, slack);
  EXPECT_NEAR(e.hi.z - e.lo.z, c.size.z, slack);
  Vec3 centre = (e.lo + e.hi) * 0.5f;
  int inward = 0, faces = 0;
  for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
    Vec3 a = mesh->vertices[mesh->indices[i]].position, b = mesh->vertices[mesh->indices[i + 1]].position,
         d = mesh->vertices[mesh->indices[i + 2]].position;
    Vec3 n = cross(b - a, d - a);
    if (length(n) < 1e-7f) continue;  // the closed pole of a lathe
    ++faces;
    Vec3 mid = (a + b + d) / 3.0f;
    // Winding must agree with the vertex normals, and (for the solid shapes) point away from the centre.
    if (dot(n, mesh->vertices[mesh->indices[i]].normal) <= 0) ++inward;
    if (c.name != "plane" && c.name != "crown" && dot(n, mid - centre) < 0) ++inward;
  }
  EXPECT_GT(faces, 0);
  EXPECT_EQ(inward, 0) << c.name;
  for (const Vertex& v : mesh->vertices) EXPECT_NEAR(length(v.normal), 1.0f, 1e-3f);
}

TEST(ShapeNames, EveryShapeASceneMayNameIsDrawn) {
  for (std::string_view shape : kMeshShapes) {
    if (shape != "figure") {
      EXPECT_TRUE(make_shape(shape)) << shape;
    }
  }
}

// Both detail levels: far items are drawn with the coarse mesh and must look the same size and way round.
class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, HaveTheirUnitSizeAndFacesWindingOutwards) {
  const ShapeCase& c = GetParam();
  for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Coarse}) {
    SCOPED_TRACE(detail == MeshDetail::Full ? "full detail" : "coarse");
    check_shape(c, detail);
  }
  EXPECT_LE(make_shape(c.name, MeshDetail::Coarse)->indices.size(), make_shape(c.name)->indices.size());
}

INSTANTIATE_TEST_SUITE_P(Unit, Shapes,
                         ::testing::Values(ShapeCase{"cube", {1, 1, 1}}, ShapeCase{"sphere", {1, 1, 1}},
                                           ShapeCase{"capsule", {1, 2, 1}}, ShapeCase{"cylinder", {1, 2, 1}},
                                           ShapeCase{"cone", {1, 1, 1}}, ShapeCase{"plane", {10, 0, 10}},
                                           ShapeCase{"crown", {1, 0.75f, 1}}),
                         CaseNames{});

float distance_to_line(Vec3 p, const std::vector<Vec3>& line) {
  float best = 1e9f;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec3 a = line[i], ab = line[i + 1] - a;
    const float k = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, length(p - (a + ab * k)));
  }
  return best;
}

bool covers(const MeshData& m, Vec3 p) {
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    auto side = [&](Vec3 u, Vec3 v) { return cross(v - u, p - u).y; };
    if (side(a, b) >= 0 && side(b, c) >= 0 && side(c, a) >= 0) return true;
  }
  return false;
}

struct StripCase {
  const char* what;
  std::vector<Vec3> line;
};

void PrintTo(const StripCase& c, std::ostream* os) {
  *os << c.what;
}

class Strips : public ::testing::TestWithParam<StripCase> {};

// The band is every point within half its width of the line, but for its square ends: no wedge open outside
// a corner, nothing sticking out past the edge, every face up.
TEST_P(Strips, CoverTheirWidthAlongTheLineRoundEveryCorner) {
  const std::vector<Vec3>& line = GetParam().line;
  constexpr float kWidth = 4, kHalf = kWidth / 2;
  const MeshData m = make_strip(line, kWidth);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position;
    const Vec3 n =
        cross(m.vertices[m.indices[i + 1]].position - a, m.vertices[m.indices[i + 2]].position - a);
    EXPECT_GT(n.y, 0) << "face " << i / 3 << " is turned down";
    EXPECT_GT(dot(n, m.vertices[m.indices[i]].normal), 0);
  }
  for (const Vertex& v : m.vertices) EXPECT_LE(distance_to_line(v.position, line), kHalf + 1e-4f);
  const Vec3 start = line.front(), first = normalized(line[1] - start);
  const Vec3 end = line.back(), last = normalized(end - line[line.size() - 2]);
  int missed = 0;
  for (float x = -12; x <= 12; x += 0.05f)
    for (float z = -12; z <= 12; z += 0.05f) {
      const Vec3 p{x, 0, z};
      if (dot(p - start, first) < 0.01f || dot(p - end, last) > -0.01f) continue;  // past a square end
      if (distance_to_line(p, line) < kHalf - 0.03f && !covers(m, p)) ++missed;
    }
  EXPECT_EQ(missed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Strips,
    ::testing::Values(StripCase{"straight", {{0, 0, -8}, {0, 0, 8}}},
                      StripCase{"gentle_left_and_right", {{0, 0, -8}, {0, 0, 0}, {1, 0, 4}, {1, 0, 8}}},
                      StripCase{"square_left", {{0, 0, -8}, {0, 0, 0}, {-8, 0, 0}}},
                      StripCase{"square_right", {{0, 0, -8}, {0, 0, 0}, {8, 0, 0}}},
                      // Steps shorter than the half width, turning sharply: the inner side folds.
                      StripCase{"tight_bend",
                                {{0, 0, -8}, {0, 0, 0}, {1, 0, 1}, {2.5f, 0, 1.2f}, {8, 0, 1.2f}}},
                      StripCase{"hairpin", {{-3, 0, -8}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -8}}},
                      StripCase{"turning_back", {{0, 0, -8}, {0, 0, 4}, {0.01f, 0, -8}}}),
    CaseNames{});

// The longest line a scene may give, turning all the way round at every point, still fits 16-bit indices.
TEST(Strips, TheLongestLineTurningAtEveryPointFitsItsIndices) {
  std::vector<Vec3> zigzag;
  for (std::size_t i = 0; i < StripRenderer::kMaxPoints; ++i)
    zigzag.push_back({static_cast<float>(i % 2), 0, static_cast<float>(i) * 0.01f});
  EXPECT_LE(make_strip(zigzag, 10).vertices.size(), 65536u);
}

TEST(Shapes, UnknownNamesAreNotShapes) {
  EXPECT_FALSE(make_shape("figure"));
  EXPECT_FALSE(make_shape(""));
}

}  // namespace
}  // namespace ps::test
