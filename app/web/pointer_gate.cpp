/*
 * Turns one script input at a time into a place on the page for a real pointer, and ends the run
 * when the touch cannot reach its control or lands elsewhere. `perform` records the request and is
 * called again until it returns true; `publish` checks the place and hands it to the page; the
 * input listener feeds `heard`, which moves the state to Done. `after_pointer` has to follow the
 * event's delivery, since it reads what `heard` noted during it.
 */
#include "app/web/pointer_gate.h"

#include <cstdio>

#include "app/runtime/runtime.h"
#include "app/web/page_hook.h"
#include "engine/builtins.h"
#include "render/ad_overlay.h"

namespace ps {

namespace {

// A full-screen ad leaves after its display time; one that stays longer than this is a stuck run.
constexpr int kLongestAdSeconds = 60;

}  // namespace

PointerGate::PointerGate(Runtime& rt) : rt_(rt) {
  listening_ = rt.add_input_listener([this](std::uint64_t, const InputEvent& e) {
    if (e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerUp)
      heard(e.kind == InputEvent::Kind::PointerDown ? PointerPhase::Down : PointerPhase::Up, e.target);
  });
}

bool PointerGate::perform(const std::string& name, Button& control, PointerPhase phase, bool tap) {
  // Done is handed out once, and the call after it opens a new request. While a request is open
  // the arguments are ignored.
  if (state_ == State::Done) {
    state_ = State::Idle;
    return true;
  }
  if (state_ == State::Idle) {
    name_ = name;
    control_ = ObjRef(&control.game_object());
    path_ = control.game_object().path();
    tap_ = tap;
    phase_ = phase;
    state_ = State::Requested;
  }
  return false;
}

void PointerGate::publish(Viewport v, double css_w, double css_h) {
  if (state_ != State::Requested) return;
  const UiRect* r = control_ ? ui_rect_of(*control_) : nullptr;
  if (!r) {
    state_ = State::Published;
    rt_.finish(1, "`" + name_ + "` has no place on screen for a touch");
    return;
  }
  // A lone release skips the ad and cover checks, because it goes to whatever the pointer already
  // holds.
  const bool up = !tap_ && phase_ == PointerPhase::Up;
  const double now = rt_.engine().clock().real_time();
  if (!up && !rt_.services().screen().full_screen.empty()) {
    // The state stays Requested here, so the next `publish` looks again; the start time is set
    // only on the first look of a stretch behind an ad.
    if (!behind_ad_) behind_ad_since_ = now;
    behind_ad_ = true;
    if (now - behind_ad_since_ > kLongestAdSeconds)
      rt_.finish(1, "`" + name_ + "` stayed behind a full-screen ad for " +
                        std::to_string(kLongestAdSeconds) + " s");
    return;
  }
  behind_ad_ = false;
  state_ = State::Published;
  const ScreenRect place = layout(*r, v);
  const float cx = place.x + place.w / 2, cy = place.y + place.h / 2;
  // The touch goes where the control is drawn; it must be what a touch there reaches.
  if (!up) {
    Button* under = control_at(rt_.engine(), v, cx, cy);
    const bool banner = ad_press(rt_.services().screen(), v, cx, cy) != AdPress::PassThrough;
    if (banner || !under || &under->game_object() != &*control_) {
      rt_.finish(1, "`" + name_ + "` is covered where it is drawn: a touch at its centre reaches " +
                        (banner  ? std::string("a banner ad")
                         : under ? "'" + under->game_object().path() + "'"
                                 : std::string("nothing")));
      return;
    }
  }
  // Viewport y counts up from the bottom, CSS y down from the top. With a 1600 × 1200 viewport on
  // an 800 × 600 canvas, a centre of (400, 300) becomes (200, 450).
  x_ = cx * css_w / v.width;
  y_ = (v.height - cy) * css_h / v.height;
  page::set_pending(tap_ ? "tap" : (phase_ == PointerPhase::Down ? "down" : "up"), x_, y_, name_);
  page::set_state("waiting-input");
}

void PointerGate::heard(PointerPhase phase, const std::string& path) {
  heard_since_pointer_ = true;
  landed_ = path;
  if (state_ != State::Published || phase != phase_ || path != path_) return;
  // A tap stays Published after its press and now awaits the release on the same control.
  if (tap_ && phase == PointerPhase::Down) {
    phase_ = PointerPhase::Up;
    return;
  }
  state_ = State::Done;
  page::clear_pending();
  page::set_state("running");
}

void PointerGate::after_pointer(PointerPhase phase) {
  // Cleared on every event, even those ignored below, so a later failure does not name a control
  // that an earlier pointer reached.
  const bool heard = heard_since_pointer_;
  heard_since_pointer_ = false;
  // Only where a finger comes down matters: any finger lifting releases what it held.
  if (phase != PointerPhase::Down || state_ != State::Published || phase_ != PointerPhase::Down) return;
  char where[64];
  std::snprintf(where, sizeof where, " (%.0f, %.0f)", x_, y_);
  rt_.finish(1, "the touch for `" + name_ + "` at" + where + " reached " +
                    (heard ? "'" + landed_ + "'" : std::string("no control")) + ", not '" + path_ + "'");
}

}  // namespace ps
