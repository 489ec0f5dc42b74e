// A copy of the window's 3D scene as drawn (before the UI goes over it), shown again in later frames
// instead of drawing the scene anew.
#pragma once

#include "render/gl.h"
#include "render/ui_layout.h"

namespace ps {

class SceneCopy {
 public:
  SceneCopy() = default;
  ~SceneCopy();
  SceneCopy(const SceneCopy&) = delete;
  SceneCopy& operator=(const SceneCopy&) = delete;

  // Copies the window's frame as it stands; false (and never a copy from then on) where the driver cannot.
  bool keep(Viewport v);
  // Whether a copy of a frame of this size is kept.
  bool holds(Viewport v) const { return kept_ && size_.width == v.width && size_.height == v.height; }
  // Puts the copy back into the window; only when it holds one of this size.
  void show(Viewport v);
  void forget() { kept_ = false; }

 private:
  void release();

  Viewport size_{0, 0};
  GLuint fbo_ = 0, colour_ = 0;
  bool kept_ = false;
  bool unsupported_ = false;
};

}  // namespace ps
