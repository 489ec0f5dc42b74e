// Finding a control by name as a press does: the active, interactable one first in scene order.
#pragma once

#include <string>
#include <string_view>

namespace ps {

class Button;
class Engine;

struct ControlLookup {
  Button* button = nullptr;
  std::string error;  // why nothing can be pressed, when button is null
};

// A control that can take a pointer press now.
ControlLookup find_pressable(const Engine& engine, std::string_view name);
// The control to release: the one of that name held down, else the first active one.
ControlLookup find_releasable(const Engine& engine, std::string_view name);

}  // namespace ps
