/*
 * Builds triangle meshes as vertex and index lists. The round shapes are profiles revolved by
 * lathe(), the cube, plane and star are laid out face by face, and the crown joins lathed pieces
 * through append(). make_strip() takes its straight faces from strip_steps() and fills the corners
 * between them, both through add_fan(). Indices are 16 bits wide and the casts do not check, so a
 * mesh must not pass 65536 vertices.
 */
#include "render/mesh_data.h"

#include <cmath>
#include <vector>

namespace ps {

// The other mesh goes in behind the vertices already here, so its indices move up by their count:
// with 100 present, index 3 becomes 103.
void MeshData::append(const MeshData& other, const Mat4& placement) {
  auto base = static_cast<std::uint16_t>(vertices.size());
  // Normals are directions, so their copy of the placement loses its translation; otherwise moving
  // a part would tilt its lighting. Scale stays in, which is why the result is normalized again.
  Mat4 normal_m = placement;
  normal_m.at(0, 3) = normal_m.at(1, 3) = normal_m.at(2, 3) = 0;
  for (const Vertex& v : other.vertices)
    vertices.push_back(
        {placement.transform_point(v.position), normalized(normal_m.transform_point(v.normal))});
  for (std::uint16_t i : other.indices) indices.push_back(static_cast<std::uint16_t>(base + i));
}

// Each profile point becomes a ring of vertices, and two triangles per segment join neighbouring
// rings. The order of the points decides which way the faces look, not the normals given: a strip
// must run up an outer wall, down an inner one, outwards along a bottom and inwards along a top.
MeshData lathe(const std::vector<std::vector<ProfilePoint>>& strips, int segments) {
  MeshData mesh;
  for (const auto& strip : strips) {
    auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    // The last vertex of a ring repeats the position of the first, so the quads need no
    // wrap-around at the seam.
    for (const ProfilePoint& p : strip)
      for (int j = 0; j <= segments; ++j) {
        float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        float c = std::cos(a), s = std::sin(a);
        mesh.vertices.push_back({{p.radius * c, p.y, p.radius * s},
                                 normalized(Vec3{p.normal_r * c, p.normal_y, p.normal_r * s})});
      }
    auto row = static_cast<std::uint16_t>(segments + 1);
    for (std::size_t k = 0; k + 1 < strip.size(); ++k)
      for (int j = 0; j < segments; ++j) {
        // With 24 segments a ring holds 25 vertices, so vertex 3 of ring 1 is base + 28. Where one
        // ring has radius 0, one of the two triangles has no area.
        auto a = static_cast<std::uint16_t>(base + k * row + static_cast<std::size_t>(j));
        auto b = static_cast<std::uint16_t>(a + 1);
        auto d = static_cast<std::uint16_t>(a + row);
        auto c = static_cast<std::uint16_t>(d + 1);
        mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
      }
  }
  return mesh;
}

// Each corner needs three different normals, so every face has its own four vertices: 24 in all,
// with 36 indices.
MeshData make_cube() {
  MeshData mesh;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // Two axes across the face with u × v = n; the corners go round counter-clockwise about n.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 v = cross(n, u);
    auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    for (Vec3 corner : {u + v, -u + v, -u - v, u - v}) mesh.vertices.push_back({n * 0.5f + corner * 0.5f, n});
    mesh.indices.insert(mesh.indices.end(),
                        {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                         base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
  }
  return mesh;
}

// A half-sphere arc of radius r from angle a0 to a1 (radians from the -Y pole), centred at height y0.
static std::vector<ProfilePoint> arc(float r, float y0, float a0, float a1, int steps) {
  // Angle 0 is the bottom pole and a half turn the top, so a rising angle climbs the outside as
  // lathe() needs. steps is a divisor and must be at least 1.
  std::vector<ProfilePoint> out;
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    float nr = std::sin(a), ny = -std::cos(a);
    out.push_back({r * nr, y0 + r * ny, nr, ny});
  }
  return out;
}

MeshData make_sphere(int segments, int rings) {
  return lathe({arc(0.5f, 0, 0, kPi, rings)}, segments);
}

// Both arcs go into one strip, so the straight side is simply the band between their equators at
// -0.5 and 0.5. Each arc gets segments / 4 steps, 5 for 20 segments; fewer than 4 segments would
// leave it none.
MeshData make_capsule(int segments) {
  std::vector<ProfilePoint> p = arc(0.5f, -0.5f, 0, kPi / 2, segments / 4);
  for (const ProfilePoint& q : arc(0.5f, 0.5f, kPi / 2, kPi, segments / 4)) p.push_back(q);
  return lathe({p}, segments);
}

MeshData make_cylinder(int segments) {
  return lathe({{{0, -1, 0, -1}, {0.5f, -1, 0, -1}},
                {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}},
                {{0.5f, 1, 0, 1}, {0, 1, 0, 1}}},
               segments);
}

// The tip is a whole ring of vertices at radius 0, each keeping the normal of its own side of the
// cone.
MeshData make_cone(int segments) {
  // Side normals lean up by the slope: radius 0.5 over height 1.
  float nr = 1.0f / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
  return lathe({{{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}}, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}},
               segments);
}

MeshData make_plane() {
  MeshData mesh;
  for (Vec3 p : {Vec3{5, 0, 5}, Vec3{5, 0, -5}, Vec3{-5, 0, -5}, Vec3{-5, 0, 5}})
    mesh.vertices.push_back({p, {0, 1, 0}});
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

MeshData make_crown() {
  const float lo = -0.375f, hi = -0.05f, outer = 0.5f, inner = 0.42f;
  MeshData mesh = lathe({{{outer, lo, 1, 0}, {outer, hi, 1, 0}},
                         {{outer, hi, 0, 1}, {inner, hi, 0, 1}},
                         {{inner, hi, -1, 0}, {inner, lo, -1, 0}},
                         {{inner, lo, 0, -1}, {outer, lo, 0, -1}}},
                        24);
  MeshData spike = make_cone(8);
  MeshData jewel = make_sphere(8, 6);
  // A spike 0.4 high centred 0.2 above the band stands on it, from -0.05 to 0.35. The jewel's
  // centre at 0.33 plus its radius of 0.045 puts the crown's top at 0.375, level with the band's
  // bottom at -0.375 about the origin.
  for (int i = 0; i < 5; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / 5.0f;
    Vec3 at{0.42f * std::cos(a), hi, 0.42f * std::sin(a)};
    mesh.append(spike, trs(at + Vec3{0, 0.2f, 0}, {}, {0.16f, 0.4f, 0.16f}));
    mesh.append(jewel, trs(at + Vec3{0, 0.38f, 0}, {}, {0.09f, 0.09f, 0.09f}));
  }
  return mesh;
}

MeshData make_star() {
  constexpr float kOuter = 0.5f, kInner = 0.22f, kHalfDepth = 0.1f;
  MeshData mesh;
  std::array<Vec3, 10> rim;
  // Ten points counter-clockwise from the top, 36 degrees apart: the even ones are tips, the odd
  // ones notches.
  for (int k = 0; k < 10; ++k) {
    const float a = kPi / 2 + kPi * static_cast<float>(k) / 5, r = k % 2 ? kInner : kOuter;
    rim[static_cast<std::size_t>(k)] = {r * std::cos(a), r * std::sin(a), 0};
  }
  auto vertex = [&](Vec3 p, Vec3 n) {
    mesh.vertices.push_back({p, n});
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
  };
  // The back swaps a and b because the same rim runs clockwise when seen from behind.
  for (float side : {1.0f, -1.0f}) {
    const Vec3 n{0, 0, side}, lift{0, 0, side * kHalfDepth};
    const std::uint16_t centre = vertex(lift, n);
    for (std::size_t k = 0; k < rim.size(); ++k) {
      const std::uint16_t a = vertex(rim[k] + lift, n), b = vertex(rim[(k + 1) % rim.size()] + lift, n);
      mesh.indices.insert(mesh.indices.end(), {centre, side > 0 ? a : b, side > 0 ? b : a});
    }
  }
  for (std::size_t k = 0; k < rim.size(); ++k) {
    const Vec3 p = rim[k], q = rim[(k + 1) % rim.size()], d = q - p;
    // The rim runs counter-clockwise, so an edge's direction turned a quarter to the right points
    // outwards.
    const Vec3 n = normalized(Vec3{d.y, -d.x, 0}), front{0, 0, kHalfDepth};
    const std::uint16_t a = vertex(p + front, n), b = vertex(p - front, n), c = vertex(q - front, n),
                        e = vertex(q + front, n);
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, e});
  }
  return mesh;
}

namespace {

// A round corner's edge is straight for at most this turn (radians): 2 cm off the arc on a 10 m band.
constexpr float kStripCornerStep = 10 * kDegToRad;
// How far (radians) a round corner reaches into the steps either side of it.
constexpr float kStripCornerOverlap = 2 * kDegToRad;

// Height is dropped so that a sloping line keeps a level width. The points must differ in x or z,
// or there is no direction to normalize.
Vec3 level_direction(Vec3 from, Vec3 to) {
  return normalized(Vec3{to.x - from.x, 0, to.z - from.z});
}

// Across the line, to its left seen from above.
Vec3 across(Vec3 direction) {
  return {-direction.z, 0, direction.x};
}

// Turns about the vertical axis, a positive angle taking +Z towards +X. make_strip() measures its
// turns in the same sense, so the two must change together.
Vec3 turned(Vec3 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Faces from `centre` to each pair of neighbours along `rim`, one flat piece wound to face up.
void add_fan(MeshData& mesh, Vec3 centre, std::span<const Vec3> rim) {
  // The first two rim points set the normal of the whole fan, so the rim needs at least two, not
  // in line with the centre.
  Vec3 n = cross(rim[0] - centre, rim[1] - centre);
  const bool flip = n.y < 0;
  const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
  n = normalized(flip ? -n : n);
  mesh.vertices.push_back({centre, n});
  for (Vec3 p : rim) mesh.vertices.push_back({p, n});
  for (std::size_t k = 1; k < rim.size(); ++k) {
    const auto at = static_cast<std::uint16_t>(first + k);
    mesh.indices.insert(mesh.indices.end(), {first, flip ? static_cast<std::uint16_t>(at + 1) : at,
                                             flip ? at : static_cast<std::uint16_t>(at + 1)});
  }
}

}  // namespace

// One face for each pair of neighbouring points, none for fewer than two points. A step from (0,
// 0, 0) to (0, 0, 10) with width 4 gives (-2, 0, 0), (-2, 0, 10), (2, 0, 10), (2, 0, 0).
std::vector<std::array<Vec3, 4>> strip_steps(std::span<const Vec3> points, float width) {
  std::vector<std::array<Vec3, 4>> faces;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // Lit at its edges only, as the light is worked out at the vertices: one across the middle would show
    // as a crease.
    const Vec3 a = points[i], b = points[i + 1], side = across(level_direction(a, b)) * (width / 2);
    std::array<Vec3, 4> face{a + side, b + side, b - side, a - side};
    if (cross(face[1] - face[0], face[2] - face[0]).y < 0) std::swap(face[1], face[3]);
    faces.push_back(face);
  }
  return faces;
}

MeshData make_strip(std::span<const Vec3> points, float width) {
  MeshData mesh;
  for (const std::array<Vec3, 4>& face : strip_steps(points, width)) add_fan(mesh, face[0], {&face[1], 3});
  const float half = width / 2;
  std::vector<Vec3> rim;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    // The corner at `a`: a fan round it fills the wedge the two steps leave open on the outside. It reaches
    // a little into both steps, so no pixel falls between its edges and theirs.
    const Vec3 a = points[i];
    const Vec3 before = level_direction(points[i - 1], a), after = level_direction(a, points[i + 1]);
    const float turn = std::atan2(cross(before, after).y, dot(before, after));
    // A 45 degree turn gives 4.5, rounded up to 5 pieces. A line running straight on gives 0 and
    // is skipped, which also keeps zero out of the division below.
    const int pieces = static_cast<int>(std::ceil(std::fabs(turn) / kStripCornerStep));
    if (pieces == 0) continue;
    // Starts on the left of the incoming step; if that side leans the way the line goes next, it
    // is the inner side and the other is taken.
    Vec3 outer = across(before) * half;
    if (dot(outer, after) > 0) outer = -outer;
    // Carries the sign of the turn, so the rim starts before the wedge and ends past it whichever
    // way the line bends: for 45 degrees, from -2 to 47.
    const float overlap = std::copysign(kStripCornerOverlap, turn);
    rim.clear();
    for (int k = 0; k <= pieces; ++k)
      rim.push_back(a + turned(outer, -overlap + (turn + 2 * overlap) * float(k) / float(pieces)));
    add_fan(mesh, a, rim);
  }
  return mesh;
}

// Names must match exactly. Cube, plane, crown and star come back the same for either detail; a
// coarse sphere has 77 vertices against 425.
std::optional<MeshData> make_shape(std::string_view shape, MeshDetail detail) {
  bool coarse = detail == MeshDetail::Coarse;
  if (shape == "cube") return make_cube();
  if (shape == "sphere") return coarse ? make_sphere(10, 6) : make_sphere();
  if (shape == "capsule") return make_capsule(coarse ? 8 : 20);
  if (shape == "cylinder") return make_cylinder(coarse ? 10 : 24);
  if (shape == "cone") return make_cone(coarse ? 10 : 24);
  if (shape == "plane") return make_plane();
  if (shape == "crown") return make_crown();
  if (shape == "star") return make_star();
  return std::nullopt;
}

}  // namespace ps
