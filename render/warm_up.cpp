/*
 * Builds a made-up scene and a list of quads that between them use the drawing paths the game
 * needs later. The scene puts each shape that has a mesh at two distances and adds a glowing, a
 * see-through and a billboard item. The quads share one picture, the same "star" the billboard
 * names.
 */
#include "render/warm_up.h"

#include "engine/visuals.h"
#include "render/mesh_data.h"
#include "render/sprite_atlas.h"

namespace ps {

namespace {

DrawItem item(std::string_view shape, Vec3 at, Vec3 size) {
  DrawItem d;
  d.shape = std::string(shape);
  d.model = trs(at, {}, size);
  d.colour = {0.8f, 0.5f, 0.3f};
  return d;
}

}  // namespace

SceneView warm_up_scene() {
  SceneView v;
  v.camera.eye = {0, 3, -8};
  v.camera.rotation = look_rotation({0, -0.3f, 1});
  v.items.push_back(item("cube", {0, -0.01f, 20}, {60, 0.02f, 80}));  // the ground, lying around the eye
  float x = -4;
  for (std::string_view shape : kMeshShapes) {
    if (!make_shape(shape)) continue;                                // the figure is drawn as plain shapes
    v.items.push_back(item(shape, {x, 0.5f, 2}, {1, 1, 1}));         // near: full detail, casts a shadow
    // The eye is at z -8, so the near row is 10 units ahead and this one 308; x is spread 20 times
    // wider to match the depth.
    v.items.push_back(item(shape, {x * 20, 0.5f, 300}, {1, 1, 1}));  // far: the coarse mesh
    x += 1.3f;
  }
  DrawItem glow = item("sphere", {0, 2, 6}, {1, 1, 1});
  glow.emissive = 0.8f;
  glow.casts_shadow = false;
  v.items.push_back(glow);
  // Three units in front of the eye; an alpha below 1 makes it see-through.
  DrawItem between = item("cube", {0, 2, -5}, {1, 1, 1});
  between.alpha = 0.4f;
  v.items.push_back(between);
  v.billboards.push_back({"star", {0, 3, 4}, 1, {1, 1, 1}, 1});
  return v;
}

QuadList warm_up_quads(Viewport v, SpriteAtlas& sprites) {
  QuadList q;
  q.begin_screen(v);
  const GLuint picture = sprites.texture("star");
  QuadStyle pictured = flat({1, 1, 1, 1});
  pictured.texture = picture;
  QuadStyle rounded_picture = pictured;
  rounded_picture.radius = 8;
  QuadStyle bordered = flat({0.2f, 0.3f, 0.6f, 0.9f}, 12);
  bordered.border = 2;
  bordered.border_colour = {1, 1, 1, 1};
  const QuadStyle styles[] = {flat({0.1f, 0.1f, 0.2f, 1}), flat({0.9f, 0.8f, 0.2f, 0.8f}, 10), pictured,
                              rounded_picture, bordered};
  float x = 0;
  for (const QuadStyle& s : styles) {
    q.rect({x, 0, 24, 24}, s);
    // Squares of 24 set 26 apart leave a gap of 2, so the five end at x 128.
    x += 26;
  }
  return q;
}

}  // namespace ps
