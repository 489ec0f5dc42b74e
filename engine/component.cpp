/*
 * Passes enabled changes and delayed calls on to the engine, and looks up the registered operation
 * name behind a member function for the header's template overloads.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/type_registry.h"

namespace ps {

void Component::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  engine().enabled_changed(*this);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && object_->active_in_hierarchy();
}

void Component::invoke(std::string_view op, double seconds) {
  engine().invoke(*this, op, seconds);
}

std::string_view Component::op_name(const OpKey& key) const {
  // Operations taking an int are skipped, because a delayed call has no argument to give them.
  for (const OpInfo& o : type().ops)
    if (!o.takes_int && o.member == key) return o.name;
  throw Fault("'" + type().name + "' has no registered operation for that member to call later");
}

void Component::cancel_invoke(std::string_view op) {
  engine().cancel_invoke(*this, op);
}

}  // namespace ps
