// Component base: the lifecycle handlers the engine calls, enabled flag, delayed calls by name.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/object_ref.h"

namespace ps {

class Engine;
class GameObject;
struct TypeInfo;

// An operation's member function, as bytes to compare: how the registry finds the name a call by member
// stands for.
using OpKey = std::array<unsigned char, 2 * sizeof(void*)>;
template <class T>
OpKey op_key(void (T::*fn)()) {
  static_assert(sizeof(fn) <= sizeof(OpKey));
  OpKey k{};
  std::memcpy(k.data(), &fn, sizeof(fn));
  return k;
}

// A unique address per component class, used to compare types without RTTI.
template <class T>
const void* type_key() {
  static const char key = 0;
  return &key;
}

template <class T>
const TypeInfo& component_type();

class Component {
 public:
  virtual ~Component() = default;

  // Handlers. on_load runs once when the object is first active; on_start once before the first
  // update, only while enabled.
  virtual void on_load() {}
  virtual void on_enable() {}
  virtual void on_start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_trigger_enter(GameObject& /*other*/) {}
  virtual void on_collision_enter(GameObject& /*other*/) {}
  virtual void on_disable() {}

  GameObject& game_object() const { return *object_; }
  Engine& engine() const { return *engine_; }
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool e);
  // Enabled and its object active in the hierarchy.
  bool is_active_and_enabled() const;
  bool started() const { return started_; }

  // Calls the registered operation `op` of this component after `seconds` of game time. From C++ name it
  // by its member (`invoke(&playercontrol::win, 2.0)`): a wrong name does not compile; the text form is
  // for scene data and scripts.
  void invoke(std::string_view op, double seconds);
  void cancel_invoke(std::string_view op);
  template <class T>
  void invoke(void (T::*fn)(), double seconds) {
    invoke(op_name(op_key(fn)), seconds);
  }
  template <class T>
  void cancel_invoke(void (T::*fn)()) {
    cancel_invoke(op_name(op_key(fn)));
  }

 private:
  // The registered name of this class's operation; throws Fault for a member not registered as one.
  std::string_view op_name(const OpKey& key) const;

  friend class GameObject;
  friend class Engine;
  friend class SceneBuilder;
  GameObject* object_ = nullptr;
  Engine* engine_ = nullptr;  // the object's, kept here as every update reads it
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool loaded_ = false;
  bool started_ = false;
  bool live_ = false;  // on_enable delivered without a matching on_disable
};

template <class T>
CompRef<T>::CompRef(T* c)
    : ptr_(c), owner_(c ? ObjRef(&static_cast<Component*>(c)->game_object()) : ObjRef()) {}

}  // namespace ps
