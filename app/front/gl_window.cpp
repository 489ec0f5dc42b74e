#include "app/front/gl_window.h"

#include <algorithm>
#include <cstdlib>

namespace ps {

namespace {

// SDL opens an X input method for text entry, which the game never takes, and libX11 parses the user's
// compose table for it: most of SDL_Init's time. An empty table is read instead, for SDL_Init only, so the
// programs the game starts (the browser SDL_OpenURL runs) keep the user's.
class NoComposeTable {
 public:
  NoComposeTable()
      : set_(std::getenv("XCOMPOSEFILE") == nullptr && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0) {}
  ~NoComposeTable() {
    if (set_) unsetenv("XCOMPOSEFILE");
  }
  NoComposeTable(const NoComposeTable&) = delete;
  NoComposeTable& operator=(const NoComposeTable&) = delete;

 private:
  bool set_;
};

bool init_video() {
  NoComposeTable no_compose;
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace

GlWindow::~GlWindow() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  // No SDL_Quit: it unloads the GL driver, which leaves the process anyway, and a sanitizer build could
  // then no longer tell the driver's allocations from ours.
}

bool open_gl_window(GlWindow& w, int width, int height, Uint32 extra_flags) {
  if (!init_video()) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  w.window =
      SDL_CreateWindow("pathsprint", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extra_flags);
  if (!w.window) return false;
  w.context = SDL_GL_CreateContext(w.window);
  return w.context != nullptr;
}

Viewport drawable(SDL_Window* w) {
  Viewport v;
  SDL_GL_GetDrawableSize(w, &v.width, &v.height);
  v.width = std::max(1, v.width);
  v.height = std::max(1, v.height);
  return v;
}

}  // namespace ps
