// The 3D pass: a shadow map from the sun, then every shape lit and shaded from the scene's camera, then
// world billboards.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/gl_program.h"
#include "render/gpu_mesh.h"
#include "render/scene_view.h"
#include "render/ui_layout.h"

namespace ps {

class QuadPainter;
class SpriteAtlas;

class SceneRenderer {
 public:
  explicit SceneRenderer(int shadow_map_size = 1024);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void draw(const SceneView& view, Viewport viewport, QuadPainter& quads, SpriteAtlas& sprites);

 private:
  const GpuMesh& mesh(const std::string& shape);
  Mat4 light_view_proj(const CameraView& camera) const;
  void shadow_pass(const SceneView& view, const Mat4& light);
  void lit_pass(const SceneView& view, Viewport viewport, const Mat4& view_proj, const Mat4& light);

  std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
  GlProgram lit_;
  GlProgram shadow_;
  int shadow_size_;
  GLuint shadow_texture_ = 0, shadow_fbo_ = 0;
  std::vector<std::pair<float, const DrawItem*>> order_;  // the lit pass's draw order, kept for its capacity
};

}  // namespace ps
