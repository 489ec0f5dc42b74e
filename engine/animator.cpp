/*
 * Sets integer parameters, moving the change time only when a value is new or different.
 */
#include "engine/animator.h"

#include "engine/engine.h"

namespace ps {

void Animator::set_integer(const std::string& name, int value) {
  auto [it, fresh] = params.try_emplace(name, value);
  if (!fresh && it->second == value) return;
  it->second = value;
  changed_at_ = engine().clock().time();
}

}  // namespace ps
