// When the window counts as in the background (a phone app sent away): the simulation and sound freeze,
// and on the way back they stay frozen under a "tap to continue" curtain until the player taps.
#pragma once

#include <SDL2/SDL.h>

namespace ps {

// What the curtain says, in the window and in the page alike.
inline constexpr const char* kCurtainText = "Tap to continue";

class WindowLifecycle {
 public:
  // A scripted run never freezes.
  explicit WindowLifecycle(bool scripted) : scripted_(scripted) {}

  // Returns true when this event puts the window into the background (the moment to save).
  bool handle(const SDL_WindowEvent& ev);
  // The drawing surface gone (a browser's lost WebGL context, a phone app's surface on its way to the
  // background) or back: frozen while it is gone, a scripted run too, then under the curtain. True when
  // this put the game away (the moment to save).
  bool surface_lost(bool lost);
  // True when the curtain takes the event: every input while it is up, and a tap (press, finger, key, pad
  // button) lowers it. What it takes reaches nothing of the game.
  bool curtain_takes(const SDL_Event& ev);
  // Minimised or hidden, lost the focus it once had, or back but not yet tapped; a window that never had
  // focus (a bare X server) runs on.
  bool frozen() const { return away() || surface_gone_ || awaiting_tap_; }
  // Back from the background, waiting for the tap: draw the frozen game under the curtain.
  bool awaiting_tap() const { return awaiting_tap_ && !away() && !surface_gone_; }

 private:
  bool away() const { return !scripted_ && (minimised_ || (had_focus_ && !focused_)); }

  bool scripted_;
  bool had_focus_ = false, focused_ = false, minimised_ = false;
  bool awaiting_tap_ = false;
  bool surface_gone_ = false;
};

}  // namespace ps
