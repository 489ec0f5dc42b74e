#include "app/window/startup_message.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace ps {

namespace {
bool box_on = false;
}  // namespace

void set_failure_box(bool on) {
  box_on = on;
}

void show_failure_box(const std::string& text) {
  // Works before SDL_Init and without a window; without a display it fails at once, and stderr has the text.
  if (box_on)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "pathsprint cannot start", text.c_str(), nullptr);
}

int report_startup_failure(const std::string& text) {
  std::fprintf(stderr, "pathsprint: %s\n", text.c_str());
  show_failure_box(text);
  return 2;
}

}  // namespace ps
