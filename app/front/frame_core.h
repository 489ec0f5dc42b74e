// The frames of a front end, written once for the desktop window and the page: fixed steps from an
// accumulator, the freeze in the background and the curtain on the way back, drawing only what changed,
// sound opened once a frame shows and silenced under full-screen ads, saving when sent away, notices.
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "app/front/window_input.h"
#include "app/front/window_lifecycle.h"
#include "render/ui_layout.h"

namespace ps {

class Runtime;

// What a front end gives the core: its clock, its drawing and its sound.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Seconds on a steady clock.
  virtual double now() = 0;
  // The drawable in pixels, with the safe-area insets where the platform has them.
  virtual Viewport viewport() = 0;
  // `window_size` in window points (high-DPI screens: fewer than the drawable's pixels).
  virtual SDL_Point window_size() = 0;
  // Draws the game and returns true; with `only_if_changed`, a frame like the last one is left alone and
  // false returned.
  virtual bool draw(Viewport v, bool only_if_changed) = 0;
  // Over what draw() drew: the frozen game under the "tap to continue" curtain.
  virtual void draw_curtain(Viewport v) = 0;
  // The drawn frame to the screen.
  virtual void present() = 0;
  virtual void show_notice(const std::string& text, double until) = 0;
  // Opens the audio device, once; called only after a frame is on screen, as opening can take longer than
  // a frame.
  virtual void open_sound() = 0;
  // After the frames of a refresh: the scene's sounds, paused while `silenced`.
  virtual void sync_sound(bool silenced) = 0;
};

struct FrameOptions {
  // A scripted run never freezes.
  bool scripted = false;
  // The page's drawing reaches the screen only when its refresh returns to the browser, the window's at
  // present(): the page opens its sound one refresh after its first frame, the window right after it.
  bool shown_on_return = false;
  // While true no frame runs and no time is banked (the page's script waiting for a real pointer).
  std::function<bool()> clock_held;
  // After each fixed frame (the window's --screenshot-after).
  std::function<void()> after_step;
  // After a refresh's frames, before drawing (the page publishes where its script's pointer must go).
  std::function<void(Viewport)> after_frames;
  // An error line for the front end's console.
  std::function<void(const std::string&)> report;
  // Seconds between the display's refreshes (0: not known). A refresh's clock reads a little early or
  // late; snapped to whole refreshes, each one at the game's rate runs exactly one fixed frame instead of
  // now none, now two.
  double refresh_period = 0;
};

struct Refresh {
  bool frozen = false;  // in the background or under the curtain: no frame ran
  bool drew = false;    // a game frame (not the curtain) went to the screen
};

class FrameCore {
 public:
  // Fixed frames of the game clock; a stall (a debugger, a dragged window, a tab the browser slowed) is
  // caught up at most kMaxCatchUp instead of racing.
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr double kMaxCatchUp = 0.25;
  static constexpr double kNoticeSeconds = 2.5;
  // How far from a whole number of refreshes a refresh's time may be and still count as that many.
  static constexpr double kSnapShare = 0.25;

  FrameCore(Runtime& rt, FrontEnd& front, FrameOptions options);

  // Boots the runtime (a no-op when the command line already did); the clock starts from here.
  void start();
  // A window event: anything but a move asks for a whole new frame; going to the background saves, as a
  // phone app must before it may be killed. True when this event sent the game to the background.
  bool window_event(const SDL_WindowEvent& ev);
  // The drawing surface lost or back (WindowLifecycle::surface_lost); its loss saves. The front end rebuilds
  // what it drew with before it says the surface is back.
  bool surface_lost(bool lost);
  // An input event to the game, unless the curtain takes it or the game is frozen; true when it went.
  bool input(const SDL_Event& ev);
  // The next frame is drawn whole (the page's insets changed).
  void redraw() { exposed_ = true; }
  // One display refresh: the fixed frames due, then a drawing.
  Refresh refresh();
  bool frozen() const { return lifecycle_.frozen(); }
  // A short text on screen, for kNoticeSeconds of real time.
  void notice(const std::string& text);
  void save();
  // The run has ended: sound silenced, saves kept.
  void end();

 private:
  void sync_sound(bool silenced);
  // The refresh's elapsed time, snapped to whole refreshes when it is near them (FrameOptions).
  double snapped(double elapsed);

  Runtime& rt_;
  FrontEnd& front_;
  FrameOptions options_;
  WindowLifecycle lifecycle_;
  WindowInput input_;
  double last_;
  double accumulator_ = 0;
  double snap_left_ = 0;  // the clock's time the snaps have not counted yet, under a quarter refresh
  bool exposed_ = true;   // the screen must be drawn anew, not kept from the last frame
  bool on_screen_ = false;
  bool sound_open_ = false;
};

}  // namespace ps
