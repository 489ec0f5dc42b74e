#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "render/camera_framing.h"
#include "render/ground_cover.h"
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
// The ground is drawn in pieces on a grid of this many pixels, with the shadow compare in those that
// shadows can reach.
constexpr int kSplitCell = 32;

// A ground piece lies wholly on the far side of a nearer one's face by more than this, in world units,
// for the nearer one to hide it.
constexpr float kHiddenMargin = 1e-3f;

// The half size of a box's or a plane's mesh, about its centre; nothing for other shapes.
std::optional<Vec3> slab_half(std::string_view shape) {
  if (shape == "cube") return Vec3{0.5f, 0.5f, 0.5f};
  if (shape == "plane") return Vec3{5, 0, 5};
  return std::nullopt;
}

// How far along `n` a box or plane placed by `model` reaches at most, from its centre.
float reach_along(const Mat4& m, Vec3 half, Vec3 n) {
  auto axis = [&](int c) { return std::fabs(n.x * m.at(0, c) + n.y * m.at(1, c) + n.z * m.at(2, c)); };
  return half.x * axis(0) + half.y * axis(1) + half.z * axis(2);
}

// Height in the world of a box, plane or band placed by `model`; infinity for other shapes.
float slab_height(const DrawItem& item) {
  const Solid solid = solid_of(item);
  const std::optional<Vec3> half = slab_half(solid.shape);
  return half ? 2 * reach_along(solid.model, *half, {0, 1, 0}) : std::numeric_limits<float>::infinity();
}

// The most of dot(n, p) over the points p of a box, plane or band; infinity for other shapes.
float highest_along(const DrawItem& item, Vec3 n) {
  const Solid solid = solid_of(item);
  const std::optional<Vec3> half = slab_half(solid.shape);
  if (!half) return std::numeric_limits<float>::infinity();
  return dot(n, solid.model.transform_point({})) + reach_along(solid.model, *half, n);
}

// Calls `face(corners, normal)` for each face of a ground slab turned to the eye, the others being culled;
// false when a mirrored placement leaves it unknown which those are (it turns the faces' winding). The
// cube and the plane are built four vertices to a face, round its edge; a band's steps are its faces here,
// the round pieces outside its corners left out, so that it claims only less than it covers.
template <class Face>
bool for_each_front_face(const DrawItem& item, Vec3 eye, Face face) {
  static const MeshData cube = make_cube(), plane = make_plane();
  const Mat4& m = item.model;
  const float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(2, 1) * m.at(1, 2)) -
                    m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(2, 0) * m.at(1, 2)) +
                    m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(2, 0) * m.at(1, 1));
  if (det <= 0) return false;
  if (item.shape == kStripShape) {
    for (std::array<Vec3, 4> corners : strip_steps(item.strip, item.strip_width)) {
      for (Vec3& c : corners) c = m.transform_point(c);
      const Vec3 normal = normalized(cross(corners[1] - corners[0], corners[2] - corners[0]));
      if (dot(eye - corners[0], normal) > 0) face(corners, normal);
    }
    return true;
  }
  const std::vector<Vertex>& vertices = (item.shape == "cube" ? cube : plane).vertices;
  for (std::size_t i = 0; i + 4 <= vertices.size(); i += 4) {
    std::array<Vec3, 4> corners;
    for (std::size_t k = 0; k < 4; ++k) corners[k] = m.transform_point(vertices[i + k].position);
    const Vec3 normal = normalized(item.normal_matrix.transform_point(vertices[i].normal));
    if (dot(eye - corners[0], normal) > 0) face(corners, normal);
  }
  return true;
}

// A lit shader's source with these defines after its version line.
std::string with_defines(const char* shader, bool soft_shadows, bool sunlit) {
  std::string source = shader;
  if (soft_shadows) source.insert(source.find('\n') + 1, "#define SOFT_SHADOWS\n");
  if (sunlit) source.insert(source.find('\n') + 1, "#define SUNLIT\n");
  return source;
}

}  // namespace

SceneRenderer::LitProgram::LitProgram(bool soft_shadows, bool sunlit)
    : gl(sunlit ? "sunlit" : "lit", with_defines(shaders::kLitVertex, soft_shadows, sunlit).c_str(),
         with_defines(shaders::kLitFragment, soft_shadows, sunlit).c_str()),
      model(gl.uniform("u_model")),
      normal(gl.uniform("u_normal_matrix")),
      colour(gl.uniform("u_colour")),
      emissive(gl.uniform("u_emissive")),
      alpha(gl.uniform("u_alpha")) {}

SceneRenderer::SceneRenderer(bool soft_shadows, int shadow_map_size)
    : lit_(soft_shadows, false),
      sunlit_(soft_shadows, true),
      shadow_("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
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

const GpuMesh& SceneRenderer::mesh(const DrawItem& item, MeshDetail detail) {
  if (item.shape == kStripShape) {
    auto same = [&](const StripMesh& s) { return s.points == item.strip && s.width == item.strip_width; };
    auto it = std::find_if(strips_.begin(), strips_.end(), same);
    if (it == strips_.end())
      it = strips_.insert(strips_.end(),
                          {item.strip, item.strip_width,
                           std::make_unique<GpuMesh>(make_strip(item.strip, item.strip_width))});
    return *it->mesh;
  }
  auto& meshes = meshes_[static_cast<std::size_t>(detail)];
  auto it = meshes.find(item.shape);
  if (it == meshes.end()) {
    // An unknown shape still shows where the object is.
    MeshData data = make_shape(item.shape, detail).value_or(make_cube());
    it = meshes.emplace(item.shape, std::make_unique<GpuMesh>(data)).first;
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
  ground_covers_.clear();
  ground_faces_.clear();
  covered_cells_.clear();
  casters_.clear();
  for (const DrawItem& item : view.items) {
    const Solid solid = solid_of(item);
    Bounds b = bounds_of(solid.shape, solid.model);
    Vec3 d = b.centre - view.camera.eye;
    const float d2 = dot(d, d);
    const bool around = d2 < b.radius * b.radius;
    bool in_view = seen.touches(b), in_shadow_map = item.casts_shadow && lit_by_sun.touches(b);
    const bool ground = around && slab_height(item) <= kGroundThickness;
    if (ground) in_shadow_map = false;
    if (ground && in_view && item.alpha >= 1)
      for_each_front_face(item, view.camera.eye, [&](const std::array<Vec3, 4>& corners, Vec3 normal) {
        ground_covers_.push_back(rows_covered(corners, view_proj, viewport.width, viewport.height));
        const std::size_t first = covered_cells_.size();
        for (int c : cells_covered(corners, view_proj, viewport.width, viewport.height, kSplitCell))
          covered_cells_.push_back(c);
        if (covered_cells_.size() > first)
          ground_faces_.push_back(
              {placed_.size(), normal, dot(normal, corners[0]), first, covered_cells_.size()});
      });
    if (!in_view && !in_shadow_map) continue;
    const Vec3& c = b.centre;
    float depth =
        view_proj.at(3, 0) * c.x + view_proj.at(3, 1) * c.y + view_proj.at(3, 2) * c.z + view_proj.at(3, 3);
    bool small = depth > b.radius && b.radius * pixels_per_unit < kCoarseBelowPixels * depth;
    const GpuMesh& m = mesh(item, small ? MeshDetail::Coarse : MeshDetail::Full);
    // Where the item can fall in the map, with a texel to spare for the rasterisation's rounding.
    const Vec3 at = (light.transform_point(c) * 0.5f + Vec3{0.5f, 0.5f, 0.5f}) * map_size;
    const float r = b.radius * texels_per_unit + 1;
    const TexelRect footprint{static_cast<int>(std::floor(at.x - r)), static_cast<int>(std::floor(at.y - r)),
                              static_cast<int>(std::ceil(at.x + r)), static_cast<int>(std::ceil(at.y + r))};
    placed_.push_back(
        {&item, &m, around, ground, around ? b.radius : d2, in_view, in_shadow_map, footprint, false, -1});
    // The compares, up to a texel either side of where they land, read the texels next to that texel and
    // the next ones, so two texels past every caster's footprint all they read holds the clear value, and
    // they give 1; one more for rounding.
    if (in_shadow_map)
      casters_.push_back({footprint.x0 - 3, footprint.y0 - 3, footprint.x1 + 3, footprint.y1 + 3});
  }
}

void SceneRenderer::mark_shadowed(Vec3 eye, Viewport viewport, const Mat4& view_proj, const Mat4& light) {
  const float size = static_cast<float>(shadow_size_);
  auto sun_rect = [&](const TexelRect& r) {
    auto clip = [&](int texel) { return static_cast<float>(texel) / size * 2 - 1; };
    return SunRect{clip(r.x0), clip(r.y0), clip(r.x1), clip(r.y1)};
  };
  splits_.clear();
  const std::size_t cells = static_cast<std::size_t>(((viewport.width + kSplitCell - 1) / kSplitCell) *
                                                     ((viewport.height + kSplitCell - 1) / kSplitCell));
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    Placed& p = placed_[i];
    p.shadowed = false;
    p.split = -1;
    if (!p.in_view) continue;
    if (!p.ground) {
      p.shadowed = std::any_of(casters_.begin(), casters_.end(),
                               [&](const TexelRect& c) { return !p.footprint.meet(c).empty(); });
      continue;
    }
    // Where a face of another piece of the ground covers the cell and this one lies wholly beyond it,
    // this one is hidden there: the grass under the road is never drawn only to fail the depth test.
    hidden_.assign(cells, 0);
    for (const GroundFace& f : ground_faces_)
      if (f.item != i && highest_along(*p.item, f.normal) < f.offset - kHiddenMargin)
        for (std::size_t k = f.first; k < f.last; ++k)
          hidden_[static_cast<std::size_t>(covered_cells_[k])] = 1;
    // The ground is large and the shadows on it small: only where they can fall is the compare drawn.
    reach_.clear();
    // A band's faces mostly lie in one plane, whose reach is the same for each.
    Vec3 last_normal{};
    float last_offset = 0;
    const bool known =
        for_each_front_face(*p.item, eye, [&](const std::array<Vec3, 4>& corners, Vec3 normal) {
          // A face turned from the sun gets nothing from it, in shadow or not; one along its rays may round
          // either way.
          if (dot(normal, kSunDir) < -1e-3f) return;
          const float offset = dot(normal, corners[0]);
          if (dot(normal, last_normal) > 1 - 1e-6f && std::fabs(offset - last_offset) < 1e-4f) return;
          last_normal = normal;
          last_offset = offset;
          for (const TexelRect& c : casters_)
            reach_.push_back(plane_reach(corners[0], normal, light, sun_rect(c), view_proj, viewport.width,
                                         viewport.height));
        });
    if (!known) {
      p.shadowed = true;
      continue;
    }
    p.split = static_cast<int>(splits_.size());
    splits_.push_back(split_viewport(reach_, viewport.width, viewport.height, kSplitCell, hidden_));
  }
}

void SceneRenderer::shadow_pass(const Mat4& light) {
  // Without casters now or in the last frame drawn, the map is already clear.
  const bool had_casters = map_holds_casters_;
  map_holds_casters_ = !casters_.empty();
  if (!had_casters && casters_.empty()) return;
  // The frame being drawn (the window's or a multisampled one) is the target again afterwards.
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, shadow_size_, shadow_size_);
  // The whole map: the software renderer clears whole tiles with a fill, while a clear kept to a part of
  // them is drawn as a quad, its every texel written through the depth pipeline.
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
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void SceneRenderer::lit_pass(const SceneView& view, Viewport viewport, const Mat4& view_proj,
                             const Mat4& light) {
  const CameraView& cam = view.camera;
  glViewport(0, 0, viewport.width, viewport.height);
  glEnable(GL_CULL_FACE);
  // The world-to-eye reflection turns outward faces clockwise.
  glFrontFace(GL_CW);
  Vec3 sky = lerp(cam.background, {1, 1, 1}, 0.35f);
  Vec3 ground = cam.background * 0.35f + Vec3{0.18f, 0.14f, 0.1f};
  float far_fog = std::min(cam.far_plane, 260.0f);
  // Fog from none at the one distance to full at the other, by squared distance.
  float fog_near = far_fog * 0.35f, fog_far = far_fog * 0.95f;
  const float fog_scale = 1 / (fog_far * fog_far - fog_near * fog_near);
  for (const LitProgram* program : {&lit_, &sunlit_}) {
    const GlProgram& gl = program->gl;
    gl.use();
    glUniformMatrix4fv(gl.uniform("u_view_proj"), 1, GL_FALSE, view_proj.data());
    glUniformMatrix4fv(gl.uniform("u_light_view_proj"), 1, GL_FALSE, light.data());
    glUniform3f(gl.uniform("u_sun_dir"), kSunDir.x, kSunDir.y, kSunDir.z);
    glUniform3f(gl.uniform("u_sky"), sky.x, sky.y, sky.z);
    glUniform3f(gl.uniform("u_ground"), ground.x, ground.y, ground.z);
    glUniform3f(gl.uniform("u_eye"), cam.eye.x, cam.eye.y, cam.eye.z);
    glUniform3f(gl.uniform("u_fog_colour"), cam.background.x, cam.background.y, cam.background.z);
    glUniform2f(gl.uniform("u_fog"), fog_scale, -fog_near * fog_near * fog_scale);
    glUniform1i(gl.uniform("u_shadow_map"), 1);
    const float half_texel = 0.5f / static_cast<float>(shadow_size_);
    glUniform2f(gl.uniform("u_half_texel"), half_texel, half_texel);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  // Nearest first, so the depth test turns away hidden pixels of what lies behind before shading them. A
  // shape around the eye has no useful distance (a floor's centre may be nearer than what stands on it):
  // those go last, smallest first, so a road hides the floor under it.
  std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
    return a.around_eye != b.around_eye ? b.around_eye : a.key < b.key;
  });
  for (const Placed& p : placed_)
    if (p.in_view && p.item->alpha >= 1) draw_lit(p);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::draw_lit(const Placed& p) {
  if (p.split < 0) {
    draw_with(p.shadowed ? lit_ : sunlit_, p);
    return;
  }
  const ViewportSplit& split = splits_[static_cast<std::size_t>(p.split)];
  glEnable(GL_SCISSOR_TEST);
  for (const PixelRect& r : split.inside) {
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    draw_with(lit_, p);
  }
  for (const PixelRect& r : split.outside) {
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    draw_with(sunlit_, p);
  }
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::draw_with(const LitProgram& program, const Placed& p) {
  const DrawItem& item = *p.item;
  program.gl.use();
  glUniformMatrix4fv(program.model, 1, GL_FALSE, item.model.data());
  glUniformMatrix4fv(program.normal, 1, GL_FALSE, item.normal_matrix.data());
  glUniform3f(program.colour, item.colour.x, item.colour.y, item.colour.z);
  glUniform1f(program.emissive, item.emissive);
  glUniform1f(program.alpha, std::min(item.alpha, 1.0f));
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
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  for (const Placed* p : see_through_) draw_lit(*p);
  glActiveTexture(GL_TEXTURE0);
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
  mark_shadowed(cam.eye, viewport, view_proj, light);
  lit_pass(view, viewport, view_proj, light);

  // The sky goes behind everything, after it, so it shades only the pixels nothing else covered: a quad
  // at the far plane, paling towards the horizon. Rows the ground covers from edge to edge are left out:
  // the depth test would turn every pixel there away.
  Vec3 bg = cam.background;
  auto w = static_cast<float>(viewport.width), h = static_cast<float>(viewport.height);
  Mat4 far_plane = translation({0, 0, 1}) * orthographic(0, w, 0, h, -1, 1) * trs({}, {}, {w, h, 1});
  glEnable(GL_SCISSOR_TEST);
  for (const RowSpan& rows : rows_left(ground_covers_, viewport.height)) {
    glScissor(0, rows.first, viewport.width, rows.last - rows.first);
    quads.backdrop(far_plane, rgba(bg * 0.85f), rgba(lerp(bg, {1, 1, 1}, 0.45f)));
  }
  glDisable(GL_SCISSOR_TEST);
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
