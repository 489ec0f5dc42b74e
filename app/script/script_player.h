// Plays a parsed script against a runtime, one step before each frame, and ends the run with its verdict.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/script/script.h"
#include "engine/input.h"
#include "engine/object_ref.h"
#include "engine/signal.h"

namespace ps {

class Autoplay;
class Button;
class Runtime;

class ScriptPlayer {
 public:
  // Acts before every frame of the runtime; `bot` takes `autoplay on|off`. A script is over when its last
  // line has run: one that the game quits before is a failure naming the first line not run.
  ScriptPlayer(Runtime& runtime, Script script, Autoplay& bot);
  // Runs the fixtures (`ads`, `setpref`) at the head of the script at once and takes them out of it: called
  // before the boot scene loads, so boot-time loads and reads see them. False when one failed and the run
  // has ended.
  static bool run_prelude(Runtime& runtime, Script& script);

  // Who gives the pointer of `press` (a tap: down and up), `down` and `up`. Unset, the player applies it to
  // the control itself. Set (the page, whose pointers are real), the player asks the gate once each frame
  // until it answers that the pointer has reached the control through the platform's own input path.
  using PointerGate =
      std::function<bool(const std::string& name, Button& control, PointerPhase phase, bool tap)>;
  void set_pointer_gate(PointerGate gate) { gate_ = std::move(gate); }

 private:
  void before_frame();
  // The game asked to quit: lines still to run are a failure, not a pass.
  void game_quit();
  // Runs the current command; true when it is done and the next may run in the same frame.
  bool run_current();
  bool press(const Command& c);
  bool until(const Command& c);
  void expect(const Command& c);
  [[noreturn]] void bad(const Command& c, const std::string& what) const;
  std::string where(const Command& c) const;

  Runtime& rt_;
  Script script_;
  Autoplay& bot_;
  std::size_t next_ = 0;
  std::int64_t frames_ = -1;  // frames left in a wait, or waited in an until; -1 before the command starts
  ObjRef pressed_object_;
  Button* pressed_ = nullptr;
  PointerGate gate_;
  std::vector<Connection> listening_;
};

}  // namespace ps
