/*
 * Moves colour between the window and an offscreen renderbuffer by blits: keep() builds the buffer
 * on first use or when the size changes, and show() copies it back.
 */
#include "render/scene_copy.h"

namespace ps {

namespace {

// Leaves framebuffer 0, the window's, bound for reading and drawing, so the caller can go on
// painting there.
void blit(GLuint from, GLuint to, Viewport v) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, v.width, v.height, 0, 0, v.width, v.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

SceneCopy::~SceneCopy() {
  release();
}

void SceneCopy::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  fbo_ = colour_ = 0;
  size_ = {0, 0};
  kept_ = false;
}

bool SceneCopy::keep(Viewport v) {
  if (unsupported_) return false;
  // forget() leaves the storage in place, so the same size reuses it; going from 800x600 to
  // 600x800 allocates anew.
  if (!fbo_ || size_.width != v.width || size_.height != v.height) {
    release();
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, v.width, v.height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      release();
      // release() does not reset this, so later calls return at once instead of building again.
      unsupported_ = true;
      return false;
    }
    size_ = v;
  }
  blit(0, fbo_, v);
  kept_ = true;
  return true;
}

void SceneCopy::show(Viewport v) {
  if (holds(v)) blit(fbo_, 0, v);
}

}  // namespace ps
