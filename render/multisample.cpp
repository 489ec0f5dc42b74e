/*
 * Renders into an off-screen multisampled colour and depth frame, then copies the colour to the
 * window in two blits. The calls go in pairs: begin binds the frame, and resolve belongs only
 * after a begin that returned true, since it reads the framebuffers and size begin left. Storage
 * is built on the first begin and again when the viewport size changes. A samples_ of 0 turns the
 * whole path off.
 */
#include "render/multisample.h"

#include <algorithm>
#include <string_view>

namespace ps {

int automatic_samples() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view renderer = name ? name : "";
  // The driver's string may hold more than the rasterizer's name, so a case-sensitive substring
  // decides; a null string matches nothing and gives 4.
  for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (renderer.find(software) != std::string_view::npos) return 0;
  return 4;
}

Multisample::Multisample(int samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(samples, static_cast<int>(most));
  // One sample smooths nothing yet would still cost the copies. With a driver limit of 4, a
  // request of 8 becomes 4 and a request of 1 becomes 0.
  if (samples_ < 2) samples_ = 0;
}

Multisample::~Multisample() {
  release();
}

void Multisample::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (resolved_fbo_) glDeleteFramebuffers(1, &resolved_fbo_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (resolved_) glDeleteRenderbuffers(1, &resolved_);
  // Zeroed names make a second release do nothing and make the next begin rebuild.
  fbo_ = resolved_fbo_ = colour_ = depth_ = resolved_ = 0;
  size_ = {0, 0};
}

bool Multisample::begin(Viewport v) {
  if (samples_ == 0) return false;
  if (!fbo_ || size_.width != v.width || size_.height != v.height) {
    release();
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, v.width, v.height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, v.width, v.height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The check is for the framebuffer bound now, so its answer is kept before the second one is
    // bound.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Samples resolve only into a frame of their own format, which the window's need not be: they go
    // through a plain frame of that format on the way.
    glGenRenderbuffers(1, &resolved_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolved_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, v.width, v.height);
    glGenFramebuffers(1, &resolved_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A size the driver cannot multisample is drawn directly from then on.
    if (!complete) {
      release();
      samples_ = 0;
      return false;
    }
    size_ = v;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void Multisample::resolve() {
  auto copy = [this](GLuint from, GLuint to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, size_.width, size_.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  };
  // The first copy merges each pixel's samples, the second may convert to the window's format.
  // Depth stays behind.
  copy(fbo_, resolved_fbo_);
  copy(resolved_fbo_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace ps
