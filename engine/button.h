// Button: an on-screen control whose click, press and release call registered operations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/type_registry.h"

namespace ps {

// One operation a control calls: a component on a target object, with an optional int argument.
struct ControlBinding {
  ObjRef target;
  Component* component = nullptr;
  const OpInfo* op = nullptr;
  std::optional<int> arg;
};

namespace detail {
template <>
struct FieldTraits<ControlBinding> {
  static void load(ControlBinding& m, const json::Value& v, SceneResolver& r);
  static std::string show(const ControlBinding& m);
};
}  // namespace detail

class Button : public Component {
 public:
  static constexpr std::string_view kTypeName = "Button";
  static void reflect(TypeBuilder<Button>& b) {
    b.field("interactable", &Button::interactable)
        .field("on_click", &Button::on_click)
        .field("on_down", &Button::on_down)
        .field("on_up", &Button::on_up)
        .state("pressed", &Button::pressed_);
  }

  bool interactable = true;
  std::vector<ControlBinding> on_click;  // on release after a press, while still usable
  std::vector<ControlBinding> on_down;
  std::vector<ControlBinding> on_up;
  // The keyboard's and the gamepad's focus ring is on it: set by the window, drawn by the UI pass.
  bool focused = false;

  // Called in the frame's input phase.
  void pointer_down();
  void pointer_up();
  bool pressed() const { return pressed_; }

 private:
  void fire(const std::vector<ControlBinding>& list);
  bool pressed_ = false;
};

}  // namespace ps
