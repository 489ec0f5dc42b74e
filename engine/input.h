// Input state: keys by name, and pointer presses on controls queued for the next frame's input phase.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/object_ref.h"

namespace ps {

class Button;

enum class PointerPhase { Down, Up };

class Input {
 public:
  bool key_held(std::string_view key) const { return held_.count(std::string(key)) != 0; }
  void set_key(std::string_view key, bool down);
  void release_all_keys() { held_.clear(); }

  // Queues a pointer press or release on a control; throws Fault when the control cannot take it now
  // (inactive or not interactable), so a script can say so instead of doing nothing.
  void pointer(Button& button, PointerPhase phase);

  struct Event {
    ObjRef object;
    Button* button;
    PointerPhase phase;
  };
  std::vector<Event> take_events();
  const std::unordered_set<std::string>& held_keys() const { return held_; }

 private:
  std::unordered_set<std::string> held_;
  std::vector<Event> events_;
};

}  // namespace ps
