#include "app/front/gl_window.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ps {

namespace {

// Variables SDL reads while its video starts, set for SDL_Init only and only where the user has not set
// them, so the programs the game starts (the browser SDL_OpenURL runs) keep the user's.
class StartupEnv {
 public:
  StartupEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
    for (const auto& [name, value] : vars)
      if (std::getenv(name) == nullptr && setenv(name, value, 0) == 0) set_.push_back(name);
  }
  ~StartupEnv() {
    for (const char* name : set_) unsetenv(name);
  }
  StartupEnv(const StartupEnv&) = delete;
  StartupEnv& operator=(const StartupEnv&) = delete;

 private:
  std::vector<const char*> set_;
};

bool init_video() {
#ifdef __EMSCRIPTEN__
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
#else
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  std::string desktops = std::string(x && *x ? "x11," : "") + (wl && *wl ? "wayland," : "");
  if (!desktops.empty()) desktops.pop_back();
  const StartupEnv env{
      // SDL opens an X input method for text entry, which the game never takes, and libX11 parses the
      // user's compose table for it: most of SDL_Init's time. An empty table is read instead.
      {"XCOMPOSEFILE", "/dev/null"},
      // The window's class (X11) and app id (Wayland) name the desktop entry, so docks match the two.
      {"SDL_VIDEO_X11_WMCLASS", kAppId},
      {"SDL_VIDEO_WAYLAND_WMCLASS", kAppId},
      // Only the desktop displays named unless SDL_VIDEODRIVER asks for another: SDL would else fall back
      // to its offscreen driver, and the game would run where nobody sees it.
      {"SDL_VIDEODRIVER", desktops.c_str()},
  };
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
  const std::string why = SDL_GetError();
  const std::string where = (x && *x ? " DISPLAY=" + std::string(x) : "") +
                            (wl && *wl ? " WAYLAND_DISPLAY=" + std::string(wl) : "");
  SDL_SetError("no X11 or Wayland display answers at%s (%s); run with --headless to play without a window",
               where.c_str(), why.c_str());
  return false;
#endif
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
