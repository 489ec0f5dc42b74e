/*
 * Resolves an object name to a button: lookup() goes through the engine's matches in order and
 * returns the first that the given test accepts, or else an error explaining the first button it
 * passed over.
 */
#include "app/runtime/controls.h"

#include "engine/button.h"
#include "engine/engine.h"

namespace ps {

namespace {

bool pressable(const Button& b) {
  return b.game_object().active_in_hierarchy() && b.enabled() && b.interactable;
}

// Tests in the same order as pressable(), so the last return is reached only when interactable is
// what failed. A condition added there needs its message here.
std::string why_not(const Button& b) {
  const GameObject& o = b.game_object();
  if (!o.active_in_hierarchy()) return "control '" + o.path() + "' is not active";
  if (!b.enabled()) return "control '" + o.path() + "' is disabled";
  return "control '" + o.path() + "' is not interactable";
}

template <class Pick>
ControlLookup lookup(const Engine& engine, std::string_view name, Pick pick) {
  Button* first = nullptr;
  for (GameObject* o : engine.find_all(name)) {
    Button* b = o->get_component<Button>();
    if (!b) continue;
    if (pick(*b)) return {b, {}};
    if (!first) first = b;
  }
  if (first) return {nullptr, why_not(*first)};
  if (engine.find(name)) return {nullptr, "'" + std::string(name) + "' is not a control"};
  return {nullptr, "no object named '" + std::string(name) + "' in scene " + engine.scene_name()};
}

}  // namespace

ControlLookup find_pressable(const Engine& engine, std::string_view name) {
  return lookup(engine, name, pressable);
}

ControlLookup find_releasable(const Engine& engine, std::string_view name) {
  // Asks only for pressed(), so a held button is found even if it is no longer active. This
  // lookup's error is dropped; a failure reports the second one's.
  ControlLookup held = lookup(engine, name, [](const Button& b) { return b.pressed(); });
  if (held.button) return held;
  return lookup(engine, name, [](const Button& b) { return b.game_object().active_in_hierarchy(); });
}

}  // namespace ps
