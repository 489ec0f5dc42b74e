/*
 * Draws flat rectangles in two stages. QuadList turns pixel rectangles into commands and notes
 * whether they cover or dim the scene; QuadPainter later replays them with OpenGL, using one unit
 * square stretched by each command's matrix. begin_screen() has to come before rect(), which
 * relies on its projection and viewport size. The painter needs a current GL context from
 * construction to destruction.
 */
#include "render/quad_painter.h"

#include <algorithm>
#include <cmath>

#include "render/shaders.h"

namespace ps {

namespace {
// A panel's backing that dims the scene: over three quarters of the screen, at least 0.3 opaque (the race
// panels dim by 0.35, so the runner still shows).
constexpr float kDimmingShare = 0.75f, kDimmingAlpha = 0.3f;
}  // namespace

// Looks the uniforms up once so that quad() need not do so for every rectangle. The other members
// read gl, so it must be declared before them.
QuadPainter::Program::Program(bool textured, bool shaped)
    : gl("quad", shaders::kQuadVertex, shaders::quad_fragment(textured, shaped).c_str()),
      transform(gl.uniform("u_transform")),
      top(gl.uniform("u_colour_top")),
      bottom(gl.uniform("u_colour_bottom")),
      size(gl.uniform("u_size")),
      radius(gl.uniform("u_radius")),
      border(gl.uniform("u_border")),
      border_colour(gl.uniform("u_border_colour")),
      texture(gl.uniform("u_texture")) {}

QuadPainter::QuadPainter() : backdrop_("backdrop", shaders::kQuadVertex, shaders::kBackdropFragment) {
  // The index holds two choices, textured as 2 and shaped as 1. quad() computes the same number,
  // so the two must agree: 3 is textured and shaped.
  for (std::size_t i = 0; i < programs_.size(); ++i)
    programs_[i] = std::make_unique<Program>(i >= 2, i % 2 == 1);
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

QuadPainter::~QuadPainter() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

// The origin is the bottom left corner with y up, one unit to a pixel. Commands already in the
// list are left alone.
void QuadList::begin_screen(Viewport v) {
  viewport_ = v;
  screen_ = orthographic(0, static_cast<float>(v.width), 0, static_cast<float>(v.height), -1, 1);
}

void QuadList::rect(const ScreenRect& r, const QuadStyle& style) {
  const bool whole_screen = r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(viewport_.width) &&
                            r.y + r.h >= static_cast<float>(viewport_.height);
  // Rounded corners, a border or a texture could let something beneath show through, so any of
  // them rules this out.
  const bool opaque =
      style.top.a >= 1 && style.bottom.a >= 1 && style.radius <= 0 && style.border <= 0 && style.texture == 0;
  if (whole_screen && opaque) {
    // Nothing drawn earlier can be seen under this rectangle, so those commands are dropped; the
    // rectangle itself is still added below.
    commands_.clear();
    covered_ = true;
  }
  const float screen_area = static_cast<float>(viewport_.width) * static_cast<float>(viewport_.height);
  // Only the part inside the window counts. In a 1000 by 800 window a panel showing 900 by 700 has
  // 630000 pixels, above the 600000 needed.
  const float shown_w = std::min(r.x + r.w, static_cast<float>(viewport_.width)) - std::max(r.x, 0.0f);
  const float shown_h = std::min(r.y + r.h, static_cast<float>(viewport_.height)) - std::max(r.y, 0.0f);
  // Both sides are tested on their own because two negative ones would multiply to a positive
  // area.
  if (shown_w > 0 && shown_h > 0 && shown_w * shown_h >= kDimmingShare * screen_area &&
      std::min(style.top.a, style.bottom.a) >= kDimmingAlpha && style.texture == 0)
    dimmed_ = true;
  // On whole pixels: crisp edges and text, and a marker creeping by a fraction of a pixel (the race behind
  // the pause panel) leaves the frame as it was, so it is not drawn again.
  commands_.push_back(
      {screen_ * trs({std::round(r.x), std::round(r.y), 0}, {}, {r.w, r.h, 1}), r.w, r.h, style});
}

// Draws at once instead of going through a QuadList, with its own shader and the shared unit
// square.
void QuadPainter::backdrop(const Mat4& transform, Rgba top, Rgba bottom) {
  backdrop_.use();
  glUniformMatrix4fv(backdrop_.uniform("u_transform"), 1, GL_FALSE, transform.data());
  glUniform4f(backdrop_.uniform("u_colour_top"), top.r, top.g, top.b, top.a);
  glUniform4f(backdrop_.uniform("u_colour_bottom"), bottom.r, bottom.g, bottom.b, bottom.a);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

// Keeps the order of recording, on which overlapping rectangles depend.
void QuadPainter::draw(const QuadList& list) {
  for (const QuadCommand& c : list.commands()) quad(c.transform, c.width_px, c.height_px, c.style);
}

void QuadPainter::quad(const Mat4& transform, float width_px, float height_px, const QuadStyle& style) {
  // A corner can take at most half the shorter side: a 40 by 20 quad asking for radius 15 gets 10.
  const float radius = std::min(style.radius, std::min(width_px, height_px) / 2);
  // Plain quads get the variant without the shape work, chosen by the clamped radius, so a quad
  // with no width or height and no border counts as plain.
  const bool textured = style.texture != 0, shaped = radius > 0 || style.border > 0;
  const Program& p = *programs_[static_cast<std::size_t>(textured) * 2 + static_cast<std::size_t>(shaped)];
  p.gl.use();
  glUniformMatrix4fv(p.transform, 1, GL_FALSE, transform.data());
  glUniform4f(p.top, style.top.r, style.top.g, style.top.b, style.top.a);
  glUniform4f(p.bottom, style.bottom.r, style.bottom.g, style.bottom.b, style.bottom.a);
  glUniform2f(p.size, width_px, height_px);
  glUniform1f(p.radius, radius);
  glUniform1f(p.border, style.border);
  glUniform4f(p.border_colour, style.border_colour.r, style.border_colour.g, style.border_colour.b,
              style.border_colour.a);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, style.texture);
  glUniform1i(p.texture, 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace ps
