// What the renderer draws: mesh and strip renderers, camera, and the screen-space UI rectangle, label and
// image.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/type_registry.h"

namespace ps {

// The shapes the renderer draws; "figure" is the posed runner, the rest are meshes.
inline constexpr std::array<std::string_view, 9> kMeshShapes{
    "cube", "sphere", "capsule", "cylinder", "plane", "figure", "crown", "cone", "star"};

// Half the size of the box round a mesh shape centred on its object, in the object's own units (not
// "figure", which stands on its object).
Vec3 shape_half_size(std::string_view shape);

class MeshRenderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "MeshRenderer";
  static void reflect(TypeBuilder<MeshRenderer>& b) {
    b.field("shape", &MeshRenderer::shape, kMeshShapes, "mesh shape")
        .field("colour", &MeshRenderer::colour)
        .field("alpha", &MeshRenderer::alpha)
        .field("look", &MeshRenderer::look);
  }
  std::string shape = "cube";
  Vec3 colour{0.8f, 0.8f, 0.8f};
  int look = 0;     // a figure's outfit: its hair or headgear, trousers, shoes and skin
  float alpha = 1;  // below 1: see-through, casting no shadow (a ghost)
};

// A flat band `width` across along a line of points in its object's space, drawn as one mesh that turns
// round each corner: a road or a race track. Each step between points goes some way across the ground.
class StripRenderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "StripRenderer";
  // Keeps the band's mesh within 16-bit vertex indices.
  static constexpr std::size_t kMaxPoints = 1000;
  static void reflect(TypeBuilder<StripRenderer>& b) {
    b.field("points", &StripRenderer::points, &check_points)
        .field("width", &StripRenderer::width, &check_width)
        .field("colour", &StripRenderer::colour);
  }
  std::vector<Vec3> points;
  float width = 1;
  Vec3 colour{0.8f, 0.8f, 0.8f};

 private:
  static void check_points(const std::vector<Vec3>& points, const json::Value& v, SceneResolver& r);
  static void check_width(const float& width, const json::Value& v, SceneResolver& r);
};

class Camera : public Component {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  static void reflect(TypeBuilder<Camera>& b) {
    b.field("fov", &Camera::fov)
        .field("near", &Camera::near_plane)
        .field("far", &Camera::far_plane)
        .field("background", &Camera::background)
        .field("tall_fov", &Camera::tall_fov)
        .field("tall_tilt", &Camera::tall_tilt)
        .field("tall_yaw", &Camera::tall_yaw)
        .field("redraw_period", &Camera::redraw_period);
  }
  float fov = 60.0f;  // vertical, degrees, for a 16:9 window; a narrower one keeps the 16:9 width
  float near_plane = 0.1f;
  float far_plane = 500.0f;
  Vec3 background{0.55f, 0.75f, 0.95f};
  // In a window taller than wide: the vertical field of view (0: the 16:9 width kept, as in any narrower
  // window), degrees the view turns down about its own sideways axis and right about the vertical there.
  float tall_fov = 0;
  float tall_tilt = 0;
  float tall_yaw = 0;
  // A backdrop that only idles: its view is drawn anew at most this often (seconds of real time) and shown
  // from a copy between; 0 draws every change at once.
  float redraw_period = 0;
  // The picture's own eye and turn, when a behaviour frames the shot apart from the object's placement
  // (the race's clearance, shake and finish shot); none: the placement.
  struct Shot {
    Vec3 eye;
    Quat rotation;
  };
  std::optional<Shot> shot;
};

// Placement on screen: anchor in [0,1]² of the screen (0,0 bottom-left), offset and size in
// reference pixels of a 1280×720 screen, scaled to fit the real one.
class UiRect : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiRect";
  static void reflect(TypeBuilder<UiRect>& b) {
    b.field("anchor", &UiRect::anchor)
        .field("offset", &UiRect::offset)
        .field("size", &UiRect::size)
        .field("colour", &UiRect::colour)
        .field("alpha", &UiRect::alpha)
        .field("tall_anchor", &UiRect::tall_anchor)
        .field("tall_offset", &UiRect::tall_offset)
        .field("tall_size", &UiRect::tall_size);
  }
  Vec3 anchor{0.5f, 0.5f, 0};
  Vec3 offset{};
  Vec3 size{100, 100, 0};
  // Where the rectangle goes in a window taller than wide, on a 720×1280 layout; a zero size: no such
  // place, the wide one serves.
  Vec3 tall_anchor{0.5f, 0.5f, 0};
  Vec3 tall_offset{};
  Vec3 tall_size{};
  bool has_tall_place() const { return tall_size.x > 0 && tall_size.y > 0; }
  Vec3 colour{0, 0, 0};
  float alpha = 0;  // a panel's own backdrop; 0 draws nothing
};

class TextLabel : public Component {
 public:
  static constexpr std::string_view kTypeName = "TextLabel";
  static void reflect(TypeBuilder<TextLabel>& b) {
    b.field("text", &TextLabel::text)
        .field("font_size", &TextLabel::font_size)
        .field("colour", &TextLabel::colour)
        .field("align", &TextLabel::align);
  }
  std::string text;
  float font_size = 32;
  Vec3 colour{1, 1, 1};
  std::string align;  // "left" or "right" keeps the text to that side of its rectangle; else centred
};

class Image : public Component {
 public:
  static constexpr std::string_view kTypeName = "Image";
  static void reflect(TypeBuilder<Image>& b) {
    b.field("sprite", &Image::sprite).field("colour", &Image::colour).field("alpha", &Image::alpha);
  }
  std::string sprite;  // name of a picture the renderer knows, or empty for a flat rectangle
  Vec3 colour{1, 1, 1};
  float alpha = 1;
};

}  // namespace ps
