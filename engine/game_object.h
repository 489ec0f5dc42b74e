// A scene object: name, tag, activation, hierarchy, placement and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"
#include "engine/type_registry.h"

namespace ps {

class Engine;

// The engine holds objects by shared_ptr, and ObjRef takes weak handles from that, so an object
// must be owned by a shared_ptr for references to it to work. Parent and child links are plain
// pointers and own nothing.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Engine& engine, std::string name, std::uint64_t order);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t);
  bool compare_tag(std::string_view t) const { return tag_ == t; }
  // Path of names from the root, "lvl_3/oppoch1".
  std::string path() const;

  // The object's own switch; active_in_hierarchy() is the separate stored result that look-ups by
  // type test.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void set_parent(GameObject* parent);
  GameObject* find_child(std::string_view name) const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, since c is empty afterwards.
    T& ref = *c;
    attach(std::move(c), component_type<T>());
    return ref;
  }
  Component& add_component(std::unique_ptr<Component> c, const TypeInfo& type) {
    return attach(std::move(c), type);
  }

  template <class T>
  T* get_component() const {
    // Matches the exact type key, which is what makes the static_cast valid; asking for a base
    // class does not find a derived component. With duplicates, the one attached first wins.
    for (auto& c : components_)
      if (c->type().key == type_key<T>()) return static_cast<T*>(c.get());
    return nullptr;
  }
  // Faults when the object has no such component.
  template <class T>
  T& require_component() const {
    if (auto* c = get_component<T>()) return *c;
    throw MissingReference("'" + name_ + "' has no " + std::string(T::kTypeName));
  }
  Component* get_component(std::string_view type_name) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool survives_scene_load() const { return survive_; }
  void dont_destroy_on_load();
  bool destroyed() const { return destroyed_; }
  std::uint64_t order() const { return order_; }

 private:
  // These write private state directly: destroyed_, for one, has no public setter.
  friend class Engine;
  friend class SceneBuilder;
  Component& attach(std::unique_ptr<Component> c, const TypeInfo& type);
  void refresh_active(bool parent_active);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::uint64_t order_;
  bool active_self_ = true;
  // Starts false although active_self_ starts true, so a new object counts as inactive until its
  // activation is worked out.
  bool active_in_hierarchy_ = false;
  bool survive_ = false;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  // Receives the object while it is still being constructed; components_ does not exist yet at
  // this point.
  Transform transform_{*this};
  // Declared last, so components are destroyed first, while the name, transform and links still
  // exist.
  std::vector<std::unique_ptr<Component>> components_;
};

inline bool is_alive(const GameObject& o) {
  return !o.destroyed();
}

}  // namespace ps
