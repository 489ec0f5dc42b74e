/*
 * Turns display refreshes of uneven length into fixed steps of the runtime. Each refresh()
 * measures the time since the last, banks it, runs the steps it pays for, then draws and updates
 * the sound. Events arriving in between change what the next refresh does, through the freeze
 * state and exposed_. start() comes before the first refresh.
 */
#include "app/front/frame_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "app/runtime/runtime.h"

namespace ps {

// lifecycle_ reads options_, not the moved-from parameter, so options_ must stay declared before
// it.
FrameCore::FrameCore(Runtime& rt, FrontEnd& front, FrameOptions options)
    : rt_(rt),
      front_(front),
      options_(std::move(options)),
      lifecycle_(options_.scripted),
      input_(rt),
      last_(front.now()) {}

void FrameCore::start() {
  if (rt_.engine().scene_index() < 0) rt_.boot();
  // Read again after the boot, so its duration is not banked as game time.
  last_ = front_.now();
}

bool FrameCore::window_event(const SDL_WindowEvent& ev) {
  if (ev.event != SDL_WINDOWEVENT_MOVED) exposed_ = true;
  const bool away = lifecycle_.handle(ev);
  if (away) save();
  return away;
}

bool FrameCore::surface_lost(bool lost) {
  exposed_ = true;
  const bool gone = lifecycle_.surface_lost(lost);
  if (gone) save();
  return gone;
}

bool FrameCore::input(const SDL_Event& ev) {
  // The curtain is asked first: in the other order a frozen game would never pass it the tap it
  // waits for.
  if (lifecycle_.curtain_takes(ev) || lifecycle_.frozen()) return false;
  input_.handle(ev, front_.window_size(), front_.viewport());
  return true;
}

double FrameCore::snapped(double elapsed) {
  const double period = options_.refresh_period;
  if (period <= 0) return elapsed;
  // What earlier snaps left over counts in: the snapped time stays within a quarter refresh of the clock,
  // however a read early is followed by one late.
  const double x = elapsed + snap_left_;
  const double refreshes = std::round(x / period);
  // At 60 Hz a 15 ms reading counts as one refresh of 16.7 ms and leaves -1.7 ms for the next. A
  // 25 ms reading is 8.3 ms from two refreshes, over the 4.2 ms allowed, so it passes unsnapped
  // and the leftover is dropped.
  if (refreshes < 1 || std::abs(x - refreshes * period) > kSnapShare * period) {
    snap_left_ = 0;
    return elapsed;
  }
  snap_left_ = x - refreshes * period;
  return refreshes * period;
}

Refresh FrameCore::refresh() {
  const double t = front_.now();
  const double elapsed = std::min(snapped(t - last_), kMaxCatchUp);
  // Moved on even when frozen, so time in the background is not caught up afterwards.
  last_ = t;
  if (lifecycle_.frozen()) {
    sync_sound(true);
    if (lifecycle_.awaiting_tap()) {
      const Viewport v = front_.viewport();
      front_.draw(v, false);
      front_.draw_curtain(v);
      front_.present();
      on_screen_ = true;
    }
    return {true, false};
  }
  auto held = [this] { return options_.clock_held && options_.clock_held(); };
  // Zeroed while held, so the release does not set off a burst of steps.
  accumulator_ = held() ? 0 : accumulator_ + elapsed;
  // The hold is tested before each step because a step or its callback may begin one. What is left
  // under kFrame waits for the next refresh: 20 ms runs one step and keeps 3.3 ms.
  while (accumulator_ >= kFrame && !rt_.finished() && !held()) {
    rt_.step();
    accumulator_ -= kFrame;
    if (options_.after_step) options_.after_step();
  }
  const Viewport v = front_.viewport();
  if (options_.after_frames) options_.after_frames(v);
  input_.frame(v);
  // A frame like the last one is not drawn again: a still menu costs next to nothing.
  const bool drew = front_.draw(v, !exposed_);
  exposed_ = false;
  if (drew) front_.present();
  // Set before sync_sound() for the window, whose sound can then open in this refresh; the page
  // gets it only after that call, so its sound opens on the next.
  if (drew && !options_.shown_on_return) on_screen_ = true;
  // As phone ad kits do, a full-screen ad silences the game until it closes.
  sync_sound(!rt_.services().screen().full_screen.empty());
  if (drew) on_screen_ = true;
  return {false, drew};
}

void FrameCore::sync_sound(bool silenced) {
  if (!sound_open_) {
    if (!on_screen_) return;
    front_.open_sound();
    sound_open_ = true;
  }
  front_.sync_sound(silenced);
}

void FrameCore::notice(const std::string& text) {
  front_.show_notice(text, rt_.engine().clock().real_time() + kNoticeSeconds);
}

void FrameCore::save() {
  // A failed save is reported and the game goes on.
  try {
    rt_.engine().prefs().save();
  } catch (const std::exception& e) {
    if (options_.report) options_.report(std::string("pathsprint: saving preferences: ") + e.what());
  }
}

void FrameCore::end() {
  sync_sound(true);
  save();
}

}  // namespace ps
