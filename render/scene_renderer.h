// The 3D pass: a shadow map from the sun, then every shape lit and shaded from the scene's camera, then
// world billboards.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/gl_program.h"
#include "render/gpu_mesh.h"
#include "render/ground_cover.h"
#include "render/mesh_data.h"
#include "render/scene_view.h"
#include "render/ui_layout.h"

namespace ps {

class QuadPainter;
class SpriteAtlas;

class SceneRenderer {
 public:
  // `soft_shadows` filters shadow edges over more of the map, for a graphics card with time to spare.
  explicit SceneRenderer(bool soft_shadows = false, int shadow_map_size = 1024);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void draw(const SceneView& view, Viewport viewport, QuadPainter& quads, SpriteAtlas& sprites);

 private:
  // An item that at least one pass draws this frame, with the mesh chosen for its size on screen.
  // A rectangle of shadow map texels, [x0, x1) × [y0, y1).
  struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    TexelRect meet(const TexelRect& o) const {
      return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
  };

  struct Placed {
    const DrawItem* item;
    const GpuMesh* mesh;
    // Drawn in this order: nearest first (squared distance from the eye), then the shapes around the eye
    // (the ground), smallest first (radius).
    bool around_eye, ground;
    float key;
    bool in_view, in_shadow_map;
    TexelRect footprint;  // where in the shadow map it can lie, past its edges where it is not in it
    // Whether a shadow may fall on it; for the ground, drawn in pieces, those pieces (in splits_) instead.
    bool shadowed;
    int split;
  };

  // One of the lit programs with the uniforms set for each item.
  struct LitProgram {
    LitProgram(bool soft_shadows, bool sunlit);
    GlProgram gl;
    GLint model, normal, colour, emissive, alpha;
  };

  // A plain shape's mesh at that detail, or a band's own, each built the first time it is drawn.
  const GpuMesh& mesh(const DrawItem& item, MeshDetail detail);
  Mat4 light_view_proj(const CameraView& camera) const;
  void place(const SceneView& view, Viewport viewport, const Mat4& view_proj, const Mat4& light);
  void shadow_pass(const Mat4& light);
  // Where each item in view may lie in a shadow, once the casters are known.
  void mark_shadowed(Vec3 eye, Viewport viewport, const Mat4& view_proj, const Mat4& light);
  void lit_pass(const SceneView& view, Viewport viewport, const Mat4& view_proj, const Mat4& light);
  // One placed item, with the lit programs' frame uniforms set: the lit program where it may lie in a
  // shadow, the sunlit one, which leaves the shadow compare out, elsewhere.
  void draw_lit(const Placed& p);
  void draw_with(const LitProgram& program, const Placed& p);
  // After the sky: what stands between the camera and the runner, blended over the rest.
  void see_through_pass();

  std::array<std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>>, 2> meshes_;  // by MeshDetail
  struct StripMesh {
    std::vector<Vec3> points;
    float width;
    std::unique_ptr<GpuMesh> mesh;
  };
  std::vector<StripMesh> strips_;  // one per band a scene has drawn, found by its line
  LitProgram lit_, sunlit_;
  GlProgram shadow_;
  int shadow_size_;
  GLuint shadow_texture_ = 0, shadow_fbo_ = 0;
  std::vector<Placed> placed_;  // kept for its capacity
  std::vector<const Placed*> see_through_;
  std::vector<RowSpan> ground_covers_;  // rows of the viewport the ground hides the sky in
  std::vector<TexelRect> casters_;      // where the casters lie in the map, with the compare's reach
  std::vector<PixelRect> reach_;
  std::vector<ViewportSplit> splits_;  // the viewport in pieces with shadows and without, for the ground
  // A face of an opaque piece of the ground turned to the eye, the plane it lies in and the cells of the
  // split's grid it covers (covered_cells_[first, last)).
  struct GroundFace {
    std::size_t item;  // in placed_
    Vec3 normal;
    float offset;
    std::size_t first, last;
  };
  std::vector<GroundFace> ground_faces_;
  std::vector<int> covered_cells_;
  std::vector<char> hidden_;        // by cell, for the piece being split
  bool map_holds_casters_ = false;  // from the last frame drawn
};

}  // namespace ps
