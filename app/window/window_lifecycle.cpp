/*
 * Keeps focus and minimised flags from window events and reports the event that turns a running
 * window into a frozen one.
 */
#include "app/window/window_lifecycle.h"

namespace ps {

bool WindowLifecycle::handle(const SDL_WindowEvent& ev) {
  bool was = frozen();
  switch (ev.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      had_focus_ = focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    default:
      break;
  }
  // Minimising a window already frozen by losing focus returns false.
  return !was && frozen();
}

}  // namespace ps
