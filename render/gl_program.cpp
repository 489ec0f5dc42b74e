/*
 * Compiles a vertex and a fragment shader, links them into one program and turns a failure at any
 * stage into a GlError carrying the driver's log.
 */
#include "render/gl_program.h"

#include <vector>

namespace ps {

namespace {

std::string info_log(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length includes the terminating null and is 0 when there is no log; one zeroed char then
  // still reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(const char* name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = info_log(s, false);
    glDeleteShader(s);
    throw GlError(std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                  " shader does not compile: " + log);
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertex_source, const char* fragment_source) {
  GLuint vs = compile(name, GL_VERTEX_SHADER, vertex_source);
  GLuint fs = 0;
  try {
    fs = compile(name, GL_FRAGMENT_SHADER, fragment_source);
  } catch (...) {
    // Nothing else owns the vertex shader yet, so it would leak if the fragment stage threw.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only flagged here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = info_log(id_, true);
    // A throwing constructor never reaches the destructor, so the program is deleted here, after
    // its log is read.
    glDeleteProgram(id_);
    throw GlError(std::string(name) + " program does not link: " + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

}  // namespace ps
