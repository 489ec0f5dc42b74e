#include "app/front/window_lifecycle.h"

namespace ps {

bool WindowLifecycle::handle(const SDL_WindowEvent& ev) {
  bool was = away();
  switch (ev.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      had_focus_ = focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:  // a browser tab in the background
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    default:
      break;
  }
  if (away()) awaiting_tap_ = true;
  return !was && away();
}

bool WindowLifecycle::surface_lost(bool lost) {
  const bool was = away() || surface_gone_;
  surface_gone_ = lost;
  if (lost) awaiting_tap_ = true;
  return lost && !was;
}

bool WindowLifecycle::curtain_takes(const SDL_Event& ev) {
  if (!awaiting_tap_ || ev.type == SDL_WINDOWEVENT) return false;
  if (away() || surface_gone_) return true;
  bool tap = ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_FINGERDOWN ||
             (ev.type == SDL_KEYDOWN && !ev.key.repeat) || ev.type == SDL_CONTROLLERBUTTONDOWN;
  if (tap) awaiting_tap_ = false;
  // While the curtain is up nothing reaches the game, the releases of keys held before included.
  return true;
}

}  // namespace ps
