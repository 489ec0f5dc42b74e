// Draws flat quads: screen rectangles with rounded corners, borders, gradients and pictures, and
// quads placed in the world (billboards). Blending on, depth as the caller left it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "render/gl.h"
#include "render/gl_program.h"
#include "render/mat4.h"
#include "render/ui_layout.h"

namespace ps {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Rgba&) const = default;
};
inline Rgba rgba(Vec3 c, float a = 1) {
  return {c.x, c.y, c.z, a};
}

struct QuadStyle {
  Rgba top;
  Rgba bottom;
  float radius = 0;  // pixels
  float border = 0;  // pixels
  Rgba border_colour{0, 0, 0, 0};
  GLuint texture = 0;  // 0: no picture
  bool operator==(const QuadStyle&) const = default;
};

inline QuadStyle flat(Rgba c, float radius = 0) {
  return {c, c, radius};
}

// One quad: the unit square [0,1]² through `transform` to clip space; the size in pixels rounds the corners.
struct QuadCommand {
  Mat4 transform;
  float width_px = 0, height_px = 0;
  QuadStyle style;
  bool operator==(const QuadCommand&) const = default;
};

// Screen rectangles gathered for a pass and drawn later in order. Two frames' lists that compare equal
// draw the same pixels; a list starts after the last opaque rectangle over the whole screen, as nothing
// drawn before it shows.
class QuadList {
 public:
  // Pixel coordinates of this viewport from here on.
  void begin_screen(Viewport v);
  void rect(const ScreenRect& r, const QuadStyle& style);
  void clear() {
    commands_.clear();
    covered_ = false;
    dimmed_ = false;
  }
  const std::vector<QuadCommand>& commands() const { return commands_; }
  // An opaque rectangle covers the whole screen: nothing drawn before the list shows.
  bool covers_screen() const { return covered_; }
  // A see-through rectangle over most of the screen (a panel's backing) leaves the scene only glimpsed.
  bool dims_screen() const { return dimmed_; }
  bool operator==(const QuadList& o) const { return covered_ == o.covered_ && commands_ == o.commands_; }

 private:
  Viewport viewport_;
  Mat4 screen_;
  std::vector<QuadCommand> commands_;
  bool covered_ = false;
  bool dimmed_ = false;
};

class QuadPainter {
 public:
  QuadPainter();
  ~QuadPainter();
  QuadPainter(const QuadPainter&) = delete;
  QuadPainter& operator=(const QuadPainter&) = delete;

  // The unit square [0,1]² through `transform` to clip space; size_px rounds the corners.
  void quad(const Mat4& transform, float width_px, float height_px, const QuadStyle& style);
  void draw(const QuadList& list);
  // An opaque vertical gradient, bottom to top, over the unit square through `transform`.
  void backdrop(const Mat4& transform, Rgba top, Rgba bottom);

 private:
  // One of the quad fragment programs with its uniforms (-1 where it has none).
  struct Program {
    Program(bool textured, bool shaped);
    GlProgram gl;
    GLint transform, top, bottom, size, radius, border, border_colour, texture;
  };

  std::array<std::unique_ptr<Program>, 4> programs_;  // by textured * 2 + shaped
  GLuint vao_ = 0, vbo_ = 0;
  GlProgram backdrop_;
};

}  // namespace ps
