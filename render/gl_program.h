// A compiled and linked GLSL ES program; compile and link errors throw with the driver's log.
#pragma once

#include <stdexcept>
#include <string>

#include "render/gl.h"

namespace ps {

struct GlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class GlProgram {
 public:
  GlProgram(const char* name, const char* vertex_source, const char* fragment_source);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(id_); }
  // -1 for a uniform the compiler dropped, which GL ignores on set.
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace ps
