#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/camera_framing.h"
#include "render/quad_painter.h"
#include "render/shaders.h"
#include "render/sprite_atlas.h"
#include "render/view_culling.h"

namespace ps {

namespace {

// Towards the sun: high, behind the left shoulder of a viewer looking along +Z.
const Vec3 kSunDir = normalized(Vec3{-0.4f, 0.75f, -0.55f});
constexpr float kShadowHalfExtent = 20;
constexpr float kShadowDepth = 160;
// Below this radius on screen, in pixels, a shape's coarse mesh looks the same as its full one.
constexpr float kCoarseBelowPixels = 12;
// A slab thinner than this lying around the eye is the ground: it casts no shadow, as its shadow could
// only fall under it or within its thickness of its edge.
constexpr float kGroundThickness = 0.2f;

// Height in the world of a box or plane placed by `model`; infinity for other shapes.
float slab_height(const DrawItem& item) {
  Vec3 half;
  if (item.shape == "cube")
    half = {0.5f, 0.5f, 0.5f};
  else if (item.shape == "plane")
    half = {5, 0, 5};
  else
    return std::numeric_limits<float>::infinity();
  const Mat4& m = item.model;
  return 2 *
         (half.x * std::fabs(m.at(1, 0)) + half.y * std::fabs(m.at(1, 1)) + half.z * std::fabs(m.at(1, 2)));
}

std::string lit_fragment(bool soft_shadows) {
  std::string source = shaders::kLitFragment;
  if (soft_shadows) source.insert(source.find('\n') + 1, "#define SOFT_SHADOWS\n");
  return source;
}

}  // namespace

SceneRenderer::SceneRenderer(bool soft_shadows, int shadow_map_size)
    : lit_("lit", shaders::kLitVertex, lit_fragment(soft_shadows).c_str()),
      shadow_("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
      lit_uniforms_{lit_.uniform("u_model"), lit_.uniform("u_normal_matrix"), lit_.uniform("u_colour"),
                    lit_.uniform("u_emissive"), lit_.uniform("u_alpha")},
      shadow_size_(shadow_map_size) {
  glGenTextures(1, &shadow_texture_);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  // 16 bits resolve 2.4 mm over the sun's 160 units of depth, far finer than the bias, at half the memory
  // the software renderer clears and samples.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadow_size_, shadow_size_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) glClear(GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) throw GlError("the shadow map framebuffer is incomplete");
}

SceneRenderer::~SceneRenderer() {
  glDeleteFramebuffers(1, &shadow_fbo_);
  glDeleteTextures(1, &shadow_texture_);
}

const GpuMesh& SceneRenderer::mesh(const std::string& shape, MeshDetail detail) {
  auto& meshes = meshes_[static_cast<std::size_t>(detail)];
  auto it = meshes.find(shape);
  if (it == meshes.end()) {
    // An unknown shape still shows where the object is.
    MeshData data = make_shape(shape, detail).value_or(make_cube());
    it = meshes.emplace(shape, std::make_unique<GpuMesh>(data)).first;
  }
  return *it->second;
}

Mat4 SceneRenderer::light_view_proj(const CameraView& camera) const {
  Vec3 forward = rotate(camera.rotation, {0, 0, 1});
  Vec3 flat = normalized(Vec3{forward.x, 0, forward.z});
  Vec3 focus = camera.eye + flat * (kShadowHalfExtent * 0.8f);
  focus.y = 0;
  Quat rot = look_rotation(-kSunDir);
  // Snap the focus to whole shadow texels so edges do not crawl while the camera moves.
  float texel = 2 * kShadowHalfExtent / static_cast<float>(shadow_size_);
  Vec3 r = rotate(rot, {1, 0, 0}), u = rotate(rot, {0, 1, 0});
  float fr = std::floor(dot(focus, r) / texel) * texel, fu = std::floor(dot(focus, u) / texel) * texel;
  focus = focus + r * (fr - dot(focus, r)) + u * (fu - dot(focus, u));
  Mat4 v = view_matrix(focus + kSunDir * (kShadowDepth / 2), rot);
  float e = kShadowHalfExtent;
  return orthographic(-e, e, -e, e, 0.5f, kShadowDepth) * v;
}

void SceneRenderer::place(const SceneView& view, Viewport viewport, const Mat4& view_proj,
                          const Mat4& light) {
  Frustum seen(view_proj), lit_by_sun(light);
  // Clip-space w is the depth along the view; this turns a radius at depth 1 into pixels.
  float pixels_per_unit = view_proj.at(1, 1) * static_cast<float>(viewport.height) * 0.5f;
  const float map_size = static_cast<float>(shadow_size_);
  const float texels_per_unit = map_size / (2 * kShadowHalfExtent);
  placed_.clear();
  cast_ = {};
  for (const DrawItem& item : view.items) {
    Bounds b = bounds_of(item.shape, item.model);
    Vec3 d = b.centre - view.camera.eye;
    const float d2 = dot(d, d);
    const bool around = d2 < b.radius * b.radius;
    bool in_view = seen.touches(b), in_shadow_map = item.casts_shadow && lit_by_sun.touches(b);
    if (around && slab_height(item) <= kGroundThickness) in_shadow_map = false;
    if (!in_view && !in_shadow_map) continue;
    const Vec3& c = b.centre;
    float depth =
        view_proj.at(3, 0) * c.x + view_proj.at(3, 1) * c.y + view_proj.at(3, 2) * c.z + view_proj.at(3, 3);
    bool small = depth > b.radius && b.radius * pixels_per_unit < kCoarseBelowPixels * depth;
    const GpuMesh& m = mesh(item.shape, small ? MeshDetail::Coarse : MeshDetail::Full);
    placed_.push_back({&item, &m, around, around ? b.radius : d2, in_view, in_shadow_map});
    if (in_shadow_map) {
      // Where the item can fall in the map, with a texel to spare for the rasterisation's rounding.
      Vec3 at = (light.transform_point(c) * 0.5f + Vec3{0.5f, 0.5f, 0.5f}) * map_size;
      float r = b.radius * texels_per_unit + 1;
      auto lo = [&](float v) { return std::clamp(static_cast<int>(std::floor(v - r)), 0, shadow_size_); };
      auto hi = [&](float v) { return std::clamp(static_cast<int>(std::ceil(v + r)), 0, shadow_size_); };
      cast_ = cast_.joined({lo(at.x), lo(at.y), hi(at.x), hi(at.y)});
    }
  }
}

void SceneRenderer::shadow_pass(const Mat4& light) {
  // Outside the casters' rectangle the map still holds the clear value from an earlier frame, so only
  // the union with the last frame's rectangle is cleared: the software renderer then leaves the other
  // tiles alone. Without casters now or then, the map is already clear.
  const TexelRect dirty = cast_.joined(last_cast_);
  last_cast_ = cast_;
  if (dirty.empty()) return;
  // The frame being drawn (the window's or a multisampled one) is the target again afterwards.
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, shadow_size_, shadow_size_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Only the faces towards the sun: the map keeps the nearest surface, so the far sides would be drawn only
  // to fail the depth test. Like the camera's, the sun's view turns outward faces clockwise.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadow_.use();
  GLint u_model = shadow_.uniform("u_model");
  glUniformMatrix4fv(shadow_.uniform("u_light_view_proj"), 1, GL_FALSE, light.data());
  for (const Placed& p : placed_) {
    if (!p.in_shadow_map) continue;
    glUniformMatrix4fv(u_model, 1, GL_FALSE, p.item->model.data());
    p.mesh->draw();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void SceneRenderer::lit_pass(const SceneView& view, Viewport viewport, const Mat4& view_proj,
                             const Mat4& light) {
  const CameraView& cam = view.camera;
  glViewport(0, 0, viewport.width, viewport.height);
  glEnable(GL_CULL_FACE);
  // The world-to-eye reflection turns outward faces clockwise.
  glFrontFace(GL_CW);
  lit_.use();
  glUniformMatrix4fv(lit_.uniform("u_view_proj"), 1, GL_FALSE, view_proj.data());
  glUniformMatrix4fv(lit_.uniform("u_light_view_proj"), 1, GL_FALSE, light.data());
  glUniform3f(lit_.uniform("u_sun_dir"), kSunDir.x, kSunDir.y, kSunDir.z);
  Vec3 sky = lerp(cam.background, {1, 1, 1}, 0.35f);
  Vec3 ground = cam.background * 0.35f + Vec3{0.18f, 0.14f, 0.1f};
  glUniform3f(lit_.uniform("u_sky"), sky.x, sky.y, sky.z);
  glUniform3f(lit_.uniform("u_ground"), ground.x, ground.y, ground.z);
  glUniform3f(lit_.uniform("u_eye"), cam.eye.x, cam.eye.y, cam.eye.z);
  glUniform3f(lit_.uniform("u_fog_colour"), cam.background.x, cam.background.y, cam.background.z);
  float far_fog = std::min(cam.far_plane, 260.0f);
  float fog_near = far_fog * 0.35f, fog_far = far_fog * 0.95f;
  glUniform2f(lit_.uniform("u_fog_range"), fog_near * fog_near, fog_far * fog_far);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  glUniform1i(lit_.uniform("u_shadow_map"), 1);
  // Nearest first, so the depth test turns away hidden pixels of what lies behind before shading them. A
  // shape around the eye has no useful distance (a floor's centre may be nearer than what stands on it):
  // those go last, smallest first, so a road hides the floor under it.
  std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
    return a.around_eye != b.around_eye ? b.around_eye : a.key < b.key;
  });
  glUniform1f(lit_uniforms_.alpha, 1);
  for (const Placed& p : placed_)
    if (p.in_view && p.item->alpha >= 1) draw_lit(p);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::draw_lit(const Placed& p) {
  const DrawItem& item = *p.item;
  glUniformMatrix4fv(lit_uniforms_.model, 1, GL_FALSE, item.model.data());
  glUniformMatrix4fv(lit_uniforms_.normal, 1, GL_FALSE, item.normal_matrix.data());
  glUniform3f(lit_uniforms_.colour, item.colour.x, item.colour.y, item.colour.z);
  glUniform1f(lit_uniforms_.emissive, item.emissive);
  p.mesh->draw();
}

void SceneRenderer::see_through_pass() {
  // Farthest first, each blended over what lies behind it, none hiding another.
  see_through_.clear();
  for (const Placed& p : placed_)
    if (p.in_view && p.item->alpha < 1) see_through_.push_back(&p);
  if (see_through_.empty()) return;
  std::sort(see_through_.begin(), see_through_.end(), [](const Placed* a, const Placed* b) {
    return a->around_eye != b->around_eye ? a->around_eye : a->key > b->key;
  });
  lit_.use();
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Placed* p : see_through_) {
    glUniform1f(lit_uniforms_.alpha, p->item->alpha);
    draw_lit(*p);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void SceneRenderer::draw(const SceneView& view, Viewport viewport, QuadPainter& quads, SpriteAtlas& sprites) {
  const CameraView cam = framed(view.camera, viewport);
  float aspect = static_cast<float>(viewport.width) / static_cast<float>(std::max(1, viewport.height));
  Mat4 view_m = view_matrix(cam.eye, cam.rotation);
  Mat4 view_proj = perspective(cam.fov, aspect, cam.near_plane, cam.far_plane) * view_m;
  Mat4 light = light_view_proj(cam);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  place(view, viewport, view_proj, light);
  shadow_pass(light);
  lit_pass(view, viewport, view_proj, light);

  // The sky goes behind everything, after it, so it shades only the pixels nothing else covered: a quad
  // at the far plane, paling towards the horizon.
  Vec3 bg = cam.background;
  auto w = static_cast<float>(viewport.width), h = static_cast<float>(viewport.height);
  Mat4 far_plane = translation({0, 0, 1}) * orthographic(0, w, 0, h, -1, 1) * trs({}, {}, {w, h, 1});
  quads.backdrop(far_plane, rgba(bg * 0.85f), rgba(lerp(bg, {1, 1, 1}, 0.45f)));
  see_through_pass();

  // Billboards face the camera, depth-tested against the world but not writing to it.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  Vec3 right = rotate(cam.rotation, {1, 0, 0}), up = rotate(cam.rotation, {0, 1, 0});
  for (const Billboard& b : view.billboards) {
    Mat4 place;
    Vec3 x = right * b.size, y = up * b.size;
    Vec3 origin = b.position - x * 0.5f - y * 0.5f;
    place.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, 0, 0, 1, 0, origin.x, origin.y, origin.z, 1};
    Rgba c = rgba(b.colour, b.alpha);
    QuadStyle style{c, c};
    style.texture = sprites.texture(b.sprite);
    quads.quad(view_proj * place, 64, 64, style);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace ps
