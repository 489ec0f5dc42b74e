// Handles to scene objects and components that fault when empty or destroyed.
#pragma once

#include <memory>

#include "engine/fault.h"

namespace ps {

class GameObject;
class Component;

bool is_alive(const GameObject& o);

class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(GameObject* o);  // NOLINT: a raw object converts to a handle
  ObjRef(const std::shared_ptr<GameObject>& o) : obj_(o), set_(o != nullptr) {}  // NOLINT

  GameObject& get() const {
    auto* o = raw();
    if (!o) throw MissingReference(set_ ? "object was destroyed" : "object reference is empty");
    return *o;
  }
  GameObject* operator->() const { return &get(); }
  GameObject& operator*() const { return get(); }
  // Live object or nullptr; never faults.
  GameObject* raw() const {
    auto* o = obj_.lock().get();
    return o && is_alive(*o) ? o : nullptr;
  }
  explicit operator bool() const { return raw() != nullptr; }
  bool operator==(const ObjRef& o) const { return raw() == o.raw(); }
  void reset() {
    obj_.reset();
    set_ = false;
  }

 private:
  std::weak_ptr<GameObject> obj_;
  bool set_ = false;
};

template <class T>
class CompRef {
 public:
  CompRef() = default;
  CompRef(T* c);  // NOLINT: defined in component.h

  T& get() const {
    if (!ptr_) throw MissingReference("component reference is empty");
    if (!owner_) throw MissingReference("component's object was destroyed");
    return *ptr_;
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }
  T* raw() const { return owner_ ? ptr_ : nullptr; }
  explicit operator bool() const { return raw() != nullptr; }
  const ObjRef& object() const { return owner_; }
  void reset() {
    ptr_ = nullptr;
    owner_.reset();
  }

 private:
  T* ptr_ = nullptr;
  ObjRef owner_;
};

}  // namespace ps
