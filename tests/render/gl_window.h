// A GLES 3 window on the tests' private X server; tests that need one skip when there is none.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "render/gl.h"

namespace ps::test {

// The display the xvfb.sh fixture started, named in the file PS_XVFB_STATE/display.
inline std::optional<std::string> test_display() {
  const char* state = std::getenv("PS_XVFB_STATE");
  if (!state) return std::nullopt;
  std::ifstream in(std::string(state) + "/display");
  std::string d;
  if (!(in >> d) || d.empty()) return std::nullopt;
  return d;
}

// One window for the whole test process, opened on first use and never closed: closing would unload
// the GL driver, and the sanitizer could no longer tell its allocations from ours.
// Returns an error text, or empty when the window is up.
inline const std::string& open_gl_window() {
  static const std::string error = [] {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    if (!window) return std::string(SDL_GetError());
    if (!SDL_GL_CreateContext(window)) return std::string(SDL_GetError());
    return std::string();
  }();
  return error;
}

}  // namespace ps::test
