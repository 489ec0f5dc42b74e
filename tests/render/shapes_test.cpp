#include <gtest/gtest.h>

#include <string>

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

TEST(Shapes, UnknownNamesAreNotShapes) {
  EXPECT_FALSE(make_shape("figure"));
  EXPECT_FALSE(make_shape(""));
}

}  // namespace
}  // namespace ps::test
