// What the 3D pass draws this frame, gathered from the engine without touching it: the camera, every
// shape of every visible mesh renderer (figures posed, props tipped), strips, particles and world
// billboards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/mat4.h"

namespace ps {

class Engine;

// The shape of a StripRenderer's band, which carries its own line.
inline constexpr std::string_view kStripShape = "strip";

struct DrawItem {
  std::string shape;  // a plain shape name (mesh_data.h), or kStripShape
  Mat4 model;
  Mat4 normal_matrix;
  Vec3 colour;
  bool casts_shadow = true;
  float emissive = 0;
  float alpha = 1;  // below 1: see-through, standing between the camera and the runner it follows
  // A band's line in the item's own space, and its width: kStripShape only.
  std::vector<Vec3> strip{};
  float strip_width = 0;
  bool operator==(const DrawItem&) const = default;
};

// A picture that always faces the camera: an object with an Image and no UiRect.
struct Billboard {
  std::string sprite;
  Vec3 position;
  float size;
  Vec3 colour;
  float alpha;
  bool operator==(const Billboard&) const = default;
};

struct CameraView {
  Vec3 eye{0, 6, -12};
  Quat rotation = look_rotation({0, -0.4f, 1});
  float fov = 60, near_plane = 0.1f, far_plane = 500;
  Vec3 background{0.55f, 0.75f, 0.95f};
  float tall_fov = 0, tall_tilt = 0, tall_yaw = 0;  // Camera's: the view in a window taller than wide
  float redraw_period = 0;                          // Camera's
  bool operator==(const CameraView&) const = default;
};

struct SceneView {
  CameraView camera;
  std::vector<DrawItem> items;
  std::vector<Billboard> billboards;
  bool operator==(const SceneView&) const = default;
};

// The first active, enabled Camera gives the view (its shot, where a behaviour framed one); without one a
// default view looks at the origin. Shapes (not figures) across the line from the camera to the first active
// "Player" are see-through, and shapes and figures right before the eye fade out.
SceneView collect_scene(const Engine& e);

}  // namespace ps
