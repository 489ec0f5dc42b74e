/*
 * Reads control bindings from scene data and runs them when a button is pressed or released.
 * Loading resolves the names to component and operation pointers up front, so fire only has to
 * check that the target still exists and pass the call to the engine's dispatch.
 */
#include "engine/button.h"

#include "engine/engine.h"

namespace ps {

namespace detail {

void FieldTraits<ControlBinding>::load(ControlBinding& m, const json::Value& v, SceneResolver& r) {
  if (!v.is_object()) r.fail(v, "expected a binding {\"target\", \"component\", \"op\"}");
  const json::Value* target = v.find("target");
  const json::Value* comp = v.find("component");
  const json::Value* op = v.find("op");
  if (!target || !comp || !op) r.fail(v, "a binding needs \"target\", \"component\" and \"op\"");
  std::string type_name = r.string(*comp);
  const TypeInfo* type = types().find(type_name);
  if (!type) r.fail(*comp, "unknown component type '" + type_name + "'");
  m.component = r.component(*target, *type);
  if (!m.component) r.fail(*target, "a binding needs a target");
  m.target = ObjRef(&m.component->game_object());
  std::string op_name = r.string(*op);
  m.op = type->op(op_name);
  if (!m.op) r.fail(*op, "'" + type_name + "' has no operation '" + op_name + "'");
  if (const json::Value* arg = v.find("arg")) {
    int a = 0;
    FieldTraits<int>::load(a, *arg, r);
    m.arg = a;
  }
  // Tests whether arg was given, not its value, so an explicit 0 counts as an argument.
  if (m.op->takes_int && !m.arg) r.fail(v, "operation '" + op_name + "' takes an int \"arg\"");
  if (!m.op->takes_int && m.arg) r.fail(v, "operation '" + op_name + "' takes no argument");
}

std::string FieldTraits<ControlBinding>::show(const ControlBinding& m) {
  std::string s = show_object(m.target) + ":" + (m.op ? m.op->name : "?");
  return m.arg ? s + "(" + std::to_string(*m.arg) + ")" : s;
}

}  // namespace detail

void Button::fire(const std::vector<ControlBinding>& list) {
  for (const ControlBinding& b : list) {
    if (!b.target) continue;
    engine().dispatch(*b.component, b.op->name.c_str(), [&] { b.op->call(*b.component, b.arg.value_or(0)); });
  }
}

void Button::pointer_down() {
  if (!is_active_and_enabled() || !interactable) return;
  pressed_ = true;
  fire(on_down);
}

void Button::pointer_up() {
  bool was_pressed = pressed_;
  // Cleared even on an inactive button, so an old press cannot turn into a click later.
  pressed_ = false;
  if (!is_active_and_enabled()) return;
  fire(on_up);
  // on_up may disable the button or its object, hence the second check. A press refused by
  // pointer_down leaves pressed_ false, so its release can fire on_up but no click.
  if (was_pressed && interactable && is_active_and_enabled()) fire(on_click);
}

}  // namespace ps
