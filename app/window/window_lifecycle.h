// When the window counts as in the background (a phone app sent away): the simulation and sound freeze.
#pragma once

#include <SDL2/SDL.h>

namespace ps {

class WindowLifecycle {
 public:
  // A scripted run never freezes.
  explicit WindowLifecycle(bool scripted) : scripted_(scripted) {}

  // Returns true when this event puts the window into the background (the moment to save).
  bool handle(const SDL_WindowEvent& ev);
  // Minimised, or lost the focus it once had; a window that never had focus (a bare X server) runs on.
  bool frozen() const { return !scripted_ && (minimised_ || (had_focus_ && !focused_)); }

 private:
  bool scripted_;
  bool had_focus_ = false, focused_ = false, minimised_ = false;
};

}  // namespace ps
