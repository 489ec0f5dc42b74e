/*
 * Steps a parsed script from a callback made before each frame: before_frame runs commands in a
 * row through run_current until one needs another frame, and finishes the run once none is left.
 * next_ is the command under way and frames_ its progress, so wait, press and until can return
 * false and resume on the next call. Failures travel as Failed to before_frame or run_prelude,
 * which ends the run with that code and message.
 */
#include "app/script/script_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/bot/autoplay.h"
#include "app/runtime/controls.h"
#include "app/runtime/runtime.h"
#include "app/script/conditions.h"
#include "engine/button.h"
#include "engine/fault.h"

namespace ps {

namespace {

// Script failures and script errors travel as exceptions out of a command and end the run.
struct Failed {
  // 1 when an until or expect does not hold, 2 when the line itself cannot be carried out, such as
  // one whose control is not found.
  int code;
  std::string message;
};

// Rounds to the nearest frame, so a wait under half a frame becomes 0 and is done at once.
std::int64_t frames_in(double seconds) {
  return std::llround(seconds / Clock::kFrameSeconds);
}

std::string where_in(const Script& s, const Command& c) {
  return s.source + ":" + std::to_string(c.line) + ": `" + c.text + "`";
}

// `ads` and `setpref`: a bad network, setting or value is a script error.
void apply_fixture(Runtime& rt, const Command& c, const std::string& where) {
  try {
    if (c.kind == Command::Kind::Ads) return rt.set_ad_setting(c.args[0], c.args[1], c.seconds);
    if (c.value.is_number())
      rt.set_pref(c.args[0], static_cast<int>(c.value.number()));
    else
      rt.set_pref(c.args[0], c.value.text());
  } catch (const std::invalid_argument& e) {
    throw Failed{2, where + ": " + e.what()};
  }
}

}  // namespace

ScriptPlayer::ScriptPlayer(Runtime& runtime, Script script, Autoplay& bot)
    : rt_(runtime), script_(std::move(script)), bot_(bot) {
  listening_.push_back(rt_.add_before_frame([this] { before_frame(); }));
  listening_.push_back(rt_.add_quit_hook([this] { game_quit(); }));
}

void ScriptPlayer::game_quit() {
  // At frames_ 1 a press has been released, yet next_ still names it because the command ends one
  // frame later. If it is the last line, first moves past the end and the quit is no failure.
  std::size_t first = next_;
  // A press whose release quit the game has done its part.
  if (first < script_.commands.size() && script_.commands[first].kind == Command::Kind::Press && frames_ == 1)
    ++first;
  if (first < script_.commands.size())
    rt_.finish(1, where(script_.commands[first]) + ": the game quit with this line still to run");
}

std::string ScriptPlayer::where(const Command& c) const {
  return where_in(script_, c);
}

void ScriptPlayer::bad(const Command& c, const std::string& what) const {
  throw Failed{2, where(c) + ": " + what};
}

bool ScriptPlayer::run_prelude(Runtime& runtime, Script& script) {
  auto& commands = script.commands;
  auto end = std::find_if(commands.begin(), commands.end(), [](const Command& c) {
    return c.kind != Command::Kind::Ads && c.kind != Command::Kind::SetPref;
  });
  try {
    for (auto it = commands.begin(); it != end; ++it) apply_fixture(runtime, *it, where_in(script, *it));
  } catch (const Failed& f) {
    runtime.finish(f.code, f.message);
    return false;
  }
  // Erased so the player does not apply them again: of ads, setpref, wait, setpref the first two
  // go and the last runs in its turn.
  commands.erase(commands.begin(), end);
  return true;
}

void ScriptPlayer::before_frame() {
  try {
    while (next_ < script_.commands.size()) {
      if (!run_current()) return;
      ++next_;
      // Marks the next command as not started; a press leaves frames_ at 1, which a following wait
      // would take for its own count.
      frames_ = -1;
    }
    rt_.finish(0);
  } catch (const Failed& f) {
    rt_.finish(f.code, f.message);
  }
}

bool ScriptPlayer::run_current() {
  using K = Command::Kind;
  const Command& c = script_.commands[next_];
  switch (c.kind) {
    case K::Wait:
      if (frames_ < 0) frames_ = frames_in(c.seconds);
      // A wait of 2 frames returns false at 2 and at 1, then true at 0, so the next command runs
      // two frames later.
      return frames_-- == 0;
    case K::Press:
      return press(c);
    case K::Down:
    case K::Up: {
      Engine& e = rt_.engine();
      ControlLookup l = c.kind == K::Down ? find_pressable(e, c.args[0]) : find_releasable(e, c.args[0]);
      if (!l.button) bad(c, l.error);
      const PointerPhase phase = c.kind == K::Down ? PointerPhase::Down : PointerPhase::Up;
      // While the gate answers false this line stays current, and the next frame looks the control
      // up afresh.
      if (gate_) return gate_(c.args[0], *l.button, phase, false);
      rt_.pointer(*l.button, phase);
      return true;
    }
    case K::KeyDown:
    case K::KeyUp:
      rt_.key(c.args[0], c.kind == K::KeyDown);
      return true;
    case K::Until:
      return until(c);
    case K::Expect:
      expect(c);
      return true;
    case K::Ads:
    case K::SetPref:
      apply_fixture(rt_, c, where(c));
      return true;
    case K::Autoplay:
      bot_.set_enabled(c.on);
      return true;
    case K::CloseAd:
      if (!rt_.close_ad()) bad(c, "no full-screen ad is showing");
      return true;
    case K::Screenshot:
      if (!rt_.screenshot_handler()) {
        std::fprintf(stderr, "%s: no window, no screenshot taken\n", where(c).c_str());
      } else if (auto error = rt_.screenshot_handler()(c.args[0], c.on)) {
        bad(c, *error);
      }
      return true;
  }
  return true;
}

// Down in one frame, up in the next, then the command is done once the release has been handled.
bool ScriptPlayer::press(const Command& c) {
  if (frames_ < 0) {
    ControlLookup l = find_pressable(rt_.engine(), c.args[0]);
    if (!l.button) bad(c, l.error);
    if (gate_ && !gate_(c.args[0], *l.button, PointerPhase::Down, true)) return false;
    if (!gate_) rt_.pointer(*l.button, PointerPhase::Down);
    pressed_ = l.button;
    // The release uses the raw pointer only if this reference still tests true, as the control may
    // go away in the frame between.
    pressed_object_ = ObjRef(&l.button->game_object());
    frames_ = 0;
    return false;
  }
  if (frames_ == 0) {
    // A gated tap has lifted its own finger already.
    if (pressed_object_ && !gate_) rt_.pointer(*pressed_, PointerPhase::Up);
    frames_ = 1;
    return false;
  }
  pressed_ = nullptr;
  pressed_object_ = {};
  return true;
}

bool ScriptPlayer::until(const Command& c) {
  if (frames_ < 0) frames_ = 0;
  Outcome o;
  try {
    o = evaluate(*c.condition, rt_);
  } catch (const ScriptError& e) {
    bad(c, e.what());
  }
  // Tested before the limit, so coming true on the last frame still passes: a limit of 3 frames
  // allows four evaluations, at frames_ 0 to 3.
  if (o.holds) return true;
  if (frames_ >= frames_in(c.seconds))
    throw Failed{1, where(c) + ": did not hold within " + show_number(c.seconds) + " s; " + o.found};
  ++frames_;
  return false;
}

void ScriptPlayer::expect(const Command& c) {
  Outcome o;
  try {
    o = evaluate(*c.condition, rt_);
  } catch (const ScriptError& e) {
    bad(c, e.what());
  }
  if (!o.holds) throw Failed{1, where(c) + ": failed; " + o.found};
}

}  // namespace ps
