// A script's input lines performed by real pointers: the page publishes where the control is, the game
// clock holds, and the line is done once the touch has reached that control through the window's input.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input.h"
#include "engine/object_ref.h"
#include "engine/signal.h"
#include "render/ui_layout.h"

namespace ps {

class Button;
class Runtime;

class PointerGate {
 public:
  // Listens to the runtime's input from now on.
  explicit PointerGate(Runtime& rt);

  // ScriptPlayer's gate: true once the pointer phase (both phases for a tap) has reached the control.
  bool perform(const std::string& name, Button& control, PointerPhase phase, bool tap);
  // While true no frame may run: the script waits for a pointer. While a full-screen ad covers the control
  // the frames run on (a person waits for it to leave, as it does after its display time).
  bool waiting() const { return state_ == State::Published || (state_ == State::Requested && !behind_ad_); }
  // Publishes a new request's place on the page, in CSS pixels of a canvas `css_w` × `css_h`.
  void publish(Viewport v, double css_w, double css_h);
  // After the page delivered one pointer event to the window's input: a finger coming down on some other
  // control, or on none, while one was awaited ends the run with exit code 1, saying where it landed.
  void after_pointer(PointerPhase phase);

 private:
  enum class State { Idle, Requested, Published, Done };
  void heard(PointerPhase phase, const std::string& path);

  Runtime& rt_;
  State state_ = State::Idle;
  std::string name_;
  ObjRef control_;
  std::string path_;
  bool tap_ = false;
  PointerPhase phase_ = PointerPhase::Down;  // what is awaited next
  std::string landed_;                       // what the last pointer event reached, for the failure
  bool heard_since_pointer_ = false;
  bool behind_ad_ = false;
  double behind_ad_since_ = 0;  // real seconds of the game clock
  double x_ = 0, y_ = 0;
  Connection listening_;
};

}  // namespace ps
