#include "render/quad_painter.h"

#include "render/shaders.h"

namespace ps {

QuadPainter::QuadPainter()
    : program_("quad", shaders::kQuadVertex, shaders::kQuadFragment),
      u_transform_(program_.uniform("u_transform")),
      u_top_(program_.uniform("u_colour_top")),
      u_bottom_(program_.uniform("u_colour_bottom")),
      u_size_(program_.uniform("u_size")),
      u_radius_(program_.uniform("u_radius")),
      u_border_(program_.uniform("u_border")),
      u_border_colour_(program_.uniform("u_border_colour")),
      u_textured_(program_.uniform("u_textured")),
      u_texture_(program_.uniform("u_texture")),
      backdrop_("backdrop", shaders::kQuadVertex, shaders::kBackdropFragment) {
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

void QuadList::begin_screen(Viewport v) {
  viewport_ = v;
  screen_ = orthographic(0, static_cast<float>(v.width), 0, static_cast<float>(v.height), -1, 1);
}

void QuadList::rect(const ScreenRect& r, const QuadStyle& style) {
  const bool whole_screen = r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(viewport_.width) &&
                            r.y + r.h >= static_cast<float>(viewport_.height);
  const bool opaque =
      style.top.a >= 1 && style.bottom.a >= 1 && style.radius <= 0 && style.border <= 0 && style.texture == 0;
  if (whole_screen && opaque) {
    commands_.clear();
    covered_ = true;
  }
  commands_.push_back({screen_ * trs({r.x, r.y, 0}, {}, {r.w, r.h, 1}), r.w, r.h, style});
}

void QuadPainter::backdrop(const Mat4& transform, Rgba top, Rgba bottom) {
  backdrop_.use();
  glUniformMatrix4fv(backdrop_.uniform("u_transform"), 1, GL_FALSE, transform.data());
  glUniform4f(backdrop_.uniform("u_colour_top"), top.r, top.g, top.b, top.a);
  glUniform4f(backdrop_.uniform("u_colour_bottom"), bottom.r, bottom.g, bottom.b, bottom.a);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void QuadPainter::draw(const QuadList& list) {
  for (const QuadCommand& c : list.commands()) quad(c.transform, c.width_px, c.height_px, c.style);
}

void QuadPainter::quad(const Mat4& transform, float width_px, float height_px, const QuadStyle& style) {
  program_.use();
  glUniformMatrix4fv(u_transform_, 1, GL_FALSE, transform.data());
  glUniform4f(u_top_, style.top.r, style.top.g, style.top.b, style.top.a);
  glUniform4f(u_bottom_, style.bottom.r, style.bottom.g, style.bottom.b, style.bottom.a);
  glUniform2f(u_size_, width_px, height_px);
  glUniform1f(u_radius_, std::min(style.radius, std::min(width_px, height_px) / 2));
  glUniform1f(u_border_, style.border);
  glUniform4f(u_border_colour_, style.border_colour.r, style.border_colour.g, style.border_colour.b,
              style.border_colour.a);
  glUniform1i(u_textured_, style.texture != 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, style.texture);
  glUniform1i(u_texture_, 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace ps
