/*
 * Holds a scene object's name, tag, activation, parent links and components, and reports changes
 * to the engine. Renaming and retagging report one kind of change, activation and reparenting
 * another, attaching a component a third. The new state is stored before each report, so the
 * engine finds it already in place.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/type_registry.h"

namespace ps {

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t order)
    : engine_(engine), name_(std::move(name)), order_(order) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::set_name(std::string n) {
  name_ = std::move(n);
  engine_.naming_changed();
}

void GameObject::set_tag(std::string t) {
  tag_ = std::move(t);
  engine_.naming_changed();
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  engine_.activation_changed(*this);
}

// Leaving the old parent's list before joining the new one keeps an object in at most one child
// list. Null makes it a root.
void GameObject::set_parent(GameObject* parent) {
  if (parent_ == parent) return;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  engine_.activation_changed(*this);
}

GameObject* GameObject::find_child(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void GameObject::dont_destroy_on_load() {
  // Only whole trees survive; marking a child marks its root, as a phone engine does.
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  root->survive_ = true;
}

Component* GameObject::get_component(std::string_view type_name) const {
  for (auto& c : components_)
    if (c->type().name == type_name) return c.get();
  return nullptr;
}

Component& GameObject::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
  c->object_ = this;
  c->engine_ = &engine_;
  c->type_ = &type;
  components_.push_back(std::move(c));
  // Refers to the component itself, not its slot, so it stays valid when components_ grows.
  Component& ref = *components_.back();
  engine_.component_added(ref);
  return ref;
}

}  // namespace ps

namespace ps {

// set_ stays true after the object is gone, which tells a lost reference from one never set.
ObjRef::ObjRef(GameObject* o)
    : obj_(o ? o->weak_from_this() : std::weak_ptr<GameObject>{}), set_(o != nullptr) {}

}  // namespace ps
