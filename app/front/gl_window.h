// A resizable, high-DPI SDL window with an OpenGL ES 3.0 context: the desktop's and the page's canvas.
#pragma once

#include <SDL2/SDL.h>

#include "render/ui_layout.h"

namespace ps {

// The desktop entry's name, given to the window as its class and app id.
inline constexpr const char* kAppId = "org.pathsprint.pathsprint";

struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GlWindow() = default;
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();
};

// Starts SDL's video and opens the window; false with SDL_GetError() set when it cannot.
bool open_gl_window(GlWindow& w, int width, int height, Uint32 extra_flags);

// The drawable in pixels (never empty), without insets.
Viewport drawable(SDL_Window* w);

}  // namespace ps
