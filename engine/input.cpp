/*
 * Keeps the set of held keys and a queue of pointer events, which stay queued until take_events()
 * hands them over.
 */
#include "engine/input.h"

#include "engine/builtins.h"
#include "engine/game_object.h"

namespace ps {

void Input::set_key(std::string_view key, bool down) {
  if (down)
    held_.insert(std::string(key));
  else
    held_.erase(std::string(key));
}

void Input::pointer(Button& button, PointerPhase phase) {
  GameObject& o = button.game_object();
  // Only a press is checked; a release is queued even if the control has since been disabled.
  if (phase == PointerPhase::Down) {
    if (!o.active_in_hierarchy()) throw Fault("control '" + o.path() + "' is not active");
    if (!button.enabled()) throw Fault("control '" + o.path() + "' is disabled");
    if (!button.interactable) throw Fault("control '" + o.path() + "' is not interactable");
  }
  events_.push_back({ObjRef(&o), &button, phase});
}

std::vector<Input::Event> Input::take_events() {
  std::vector<Event> out;
  // Events queued while the taken batch is handled wait for the next call.
  out.swap(events_);
  return out;
}

}  // namespace ps
