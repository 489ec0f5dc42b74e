// Smooth edges for the 3D pass: the scene is drawn into a multisampled frame of the window's size and
// resolved into the window, where the UI is then drawn as before.
#pragma once

#include "render/gl.h"
#include "render/ui_layout.h"

namespace ps {

// Samples per pixel worth their cost on the current context's driver: 4 on a graphics card, none on a
// software rasterizer (there 4 samples cost about three times the frame).
int automatic_samples();

class Multisample {
 public:
  // `samples` per pixel, at most what the driver offers; 0 or 1 (or a driver with none): drawn directly.
  explicit Multisample(int samples);
  ~Multisample();
  Multisample(const Multisample&) = delete;
  Multisample& operator=(const Multisample&) = delete;

  int samples() const { return samples_; }
  // Makes the multisampled frame, sized to `v`, the target; false when drawing goes straight to the window.
  bool begin(Viewport v);
  // Resolves the multisampled frame into the window and makes the window the target again.
  void resolve();

 private:
  void release();

  int samples_ = 0;
  Viewport size_{0, 0};
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  GLuint resolved_fbo_ = 0, resolved_ = 0;
};

}  // namespace ps
