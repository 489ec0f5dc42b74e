// Triangle meshes built on the CPU: the unit shapes a MeshRenderer names and a StripRenderer's band,
// before they go to the GPU.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "render/mat4.h"

namespace ps {

struct Vertex {
  Vec3 position;
  Vec3 normal;
};

// Triangles wind so that (b - a) × (c - a) points out of the shape.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;

  void append(const MeshData& other, const Mat4& placement);
};

// A profile point of a solid of revolution about Y: radius, height and the 2D normal (radial, up).
struct ProfilePoint {
  float radius, y, normal_r, normal_y;
};

// Each strip is revolved into one smooth band; separate strips meet at sharp edges.
MeshData lathe(const std::vector<std::vector<ProfilePoint>>& strips, int segments);

// Sizes follow the usual unit primitives: cube 1, sphere diameter 1, capsule and cylinder 2 high and
// 1 across, cone 1 high and 1 across, plane 10 × 10 facing up; all centred on the origin.
MeshData make_cube();
MeshData make_sphere(int segments = 24, int rings = 16);
MeshData make_capsule(int segments = 20);
MeshData make_cylinder(int segments = 24);
MeshData make_cone(int segments = 24);
MeshData make_plane();
// A band with five points, 1 across and 0.75 high.
MeshData make_crown();
// A five-pointed star, 1 across, point up, 0.2 thick along Z.
MeshData make_star();

// A flat band `width` across along a line of points (a StripRenderer's), cut square at its ends and round
// outside each corner. Its sides are level across the line; where it turns tighter than half its width the
// inner side folds over itself in its own plane, which shows nothing on level ground.
MeshData make_strip(std::span<const Vec3> points, float width);
// That band's steps, a face each, its corners round its edge and wound to face up; the round pieces outside
// its corners are left out.
std::vector<std::array<Vec3, 4>> strip_steps(std::span<const Vec3> points, float width);

// Coarse meshes are for shapes only a few pixels across on screen, where the full tessellation would
// cost the software renderer many sub-pixel triangles without changing what shows.
enum class MeshDetail { Full, Coarse };

// The mesh for a MeshRenderer shape name; nullopt for a name that is not a plain shape.
std::optional<MeshData> make_shape(std::string_view shape, MeshDetail detail = MeshDetail::Full);

}  // namespace ps
