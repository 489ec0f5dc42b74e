// Reflection: each component class registers its fields and operations in one table by name.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/json.h"
#include "engine/math.h"

namespace ps {

// What a field loader needs from the scene being built; every failure names file and line.
class SceneResolver {
 public:
  virtual ~SceneResolver() = default;
  virtual std::string string(const json::Value& v) = 0;
  virtual double number(const json::Value& v) = 0;
  virtual bool boolean(const json::Value& v) = 0;
  virtual Vec3 vec3(const json::Value& v) = 0;
  virtual GameObject* object(const json::Value& v) = 0;  // null for a JSON null
  // Loaders cast the result to the requested class without a check, so an implementation must
  // return a component of `type` or null.
  virtual Component* component(const json::Value& v, const TypeInfo& type) = 0;
  virtual const std::vector<json::Value>& list(const json::Value& v) = 0;
  // Must not return: loaders go straight on to store the value after a failed test, with no branch
  // of their own to stop them.
  [[noreturn]] virtual void fail(const json::Value& v, const std::string& what) = 0;
};

// Type-erased access to one member. `load` and `show` take the base class and static_cast to the
// class that registered the field, so pass them only components of that type.
struct FieldInfo {
  std::string name;
  // False for fields added through state(). `load` is filled in all the same, so whoever reads a
  // scene has to test this flag first.
  bool scene_set = true;
  std::function<void(Component&, const json::Value&, SceneResolver&)> load;
  std::function<std::string(const Component&)> show;
};

struct OpInfo {
  std::string name;
  bool takes_int = false;
  // One signature serves both kinds: an operation without an argument ignores the int it is
  // handed.
  std::function<void(Component&, int)> call;
  OpKey member{};  // of an operation without an argument
};

struct TypeInfo {
  std::string name;
  const void* key = nullptr;
  // Left empty for a class that cannot be default-constructed; test it before use, as calling an
  // empty std::function throws.
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // Whether the class has its own update / late_update; the frame skips the empty ones once started.
  bool has_update = true;
  bool has_late_update = true;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
};

std::string show_object(const ObjRef& r);
// "unknown KIND 'VALUE' (one of a, b, c)".
std::string unknown_name(std::string_view kind, std::string_view value,
                         std::span<const std::string_view> names);
std::string show_number(double v);

namespace detail {

// Loading and printing by member type. There is no general definition, so registering a field of a
// type without a specialisation fails to compile; a new type adds its own load and show, as the
// store's Cars does.
template <class M>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static void load(bool& m, const json::Value& v, SceneResolver& r) { m = r.boolean(v); }
  static std::string show(const bool& m) { return m ? "true" : "false"; }
};
template <>
struct FieldTraits<int> {
  static void load(int& m, const json::Value& v, SceneResolver& r) {
    double d = r.number(v);
    // Going to int and back drops any fraction: 2.5 comes back as 2 and is refused, 3.0 comes back
    // equal and is stored.
    if (d != static_cast<double>(static_cast<int>(d))) r.fail(v, "expected a whole number");
    m = static_cast<int>(d);
  }
  static std::string show(const int& m) { return std::to_string(m); }
};
template <>
struct FieldTraits<float> {
  static void load(float& m, const json::Value& v, SceneResolver& r) { m = static_cast<float>(r.number(v)); }
  static std::string show(const float& m) { return show_number(m); }
};
template <>
struct FieldTraits<std::string> {
  static void load(std::string& m, const json::Value& v, SceneResolver& r) { m = r.string(v); }
  static std::string show(const std::string& m) { return m; }
};
template <>
struct FieldTraits<Vec3> {
  static void load(Vec3& m, const json::Value& v, SceneResolver& r) { m = r.vec3(v); }
  static std::string show(const Vec3& m) {
    return "[" + show_number(m.x) + ", " + show_number(m.y) + ", " + show_number(m.z) + "]";
  }
};
template <>
struct FieldTraits<ObjRef> {
  static void load(ObjRef& m, const json::Value& v, SceneResolver& r) { m = ObjRef(r.object(v)); }
  static std::string show(const ObjRef& m) { return show_object(m); }
};
template <class T>
struct FieldTraits<CompRef<T>> {
  static void load(CompRef<T>& m, const json::Value& v, SceneResolver& r) {
    // component_type<T>() registers T on first use, so a reference can name a class that no other
    // add() call has reached yet.
    m = CompRef<T>(static_cast<T*>(r.component(v, component_type<T>())));
  }
  static std::string show(const CompRef<T>& m) { return show_object(m.object()); }
};
template <class E>
struct FieldTraits<std::vector<E>> {
  static void load(std::vector<E>& m, const json::Value& v, SceneResolver& r) {
    // Loading replaces the member's default items instead of adding to them.
    m.clear();
    // Each item is default-constructed in place and then loaded, so parts its JSON leaves out can
    // keep their defaults, and a failure points at the item rather than the whole list.
    for (auto& item : r.list(v)) FieldTraits<E>::load(m.emplace_back(), item, r);
  }
  static std::string show(const std::vector<E>& m) {
    std::string s = "[";
    for (std::size_t i = 0; i < m.size(); ++i) s += (i ? ", " : "") + FieldTraits<E>::show(m[i]);
    return s + "]";
  }
};

}  // namespace detail

// Handed to T::reflect to fill in T's TypeInfo. Calls append an entry and return the builder for
// chaining; the member pointer is captured in a lambda, which is how the typed member is reached
// later from a plain Component&.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field the scene may set.
  template <class M>
  TypeBuilder& field(std::string name, M T::*member) {
    return add_field(std::move(name), member, true);
  }
  // A name field the scene sets to one of `names`, the ones another part (the renderer) knows; any other
  // is a scene error naming it as a `kind`.
  TypeBuilder& field(std::string name, std::string T::*member, std::span<const std::string_view> names,
                     std::string_view kind) {
    // The loader keeps only views of `names` and `kind`, so both must outlive the registry;
    // kMeshShapes and a string literal do.
    info_.fields.push_back({std::move(name), true,
                            [member, names, kind](Component& c, const json::Value& v, SceneResolver& r) {
                              std::string value = r.string(v);
                              if (std::find(names.begin(), names.end(), value) == names.end())
                                r.fail(v, unknown_name(kind, value, names));
                              // Stored only after the name is accepted, so a refused one leaves
                              // the member as it was.
                              static_cast<T&>(c).*member = std::move(value);
                            },
                            [member](const Component& c) { return static_cast<const T&>(c).*member; }});
    return *this;
  }
  // A field whose loaded value `check` looks over; it fails through the resolver, at `v` or an item of it.
  template <class M>
  TypeBuilder& field(std::string name, M T::*member,
                     void (*check)(const M&, const json::Value& v, SceneResolver& r)) {
    info_.fields.push_back({std::move(name), true,
                            [member, check](Component& c, const json::Value& v, SceneResolver& r) {
                              M& m = static_cast<T&>(c).*member;
                              detail::FieldTraits<M>::load(m, v, r);
                              // The check sees the member already loaded, so a refused value has
                              // by then replaced the old one.
                              check(m, v, r);
                            },
                            [member](const Component& c) {
                              return detail::FieldTraits<M>::show(static_cast<const T&>(c).*member);
                            }});
    return *this;
  }
  // A field the code sets; readable by scripts and tools, refused in scene files.
  template <class M>
  TypeBuilder& state(std::string name, M T::*member) {
    return add_field(std::move(name), member, false);
  }
  TypeBuilder& op(std::string name, void (T::*fn)()) {
    info_.ops.push_back(
        {std::move(name), false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }, op_key(fn)});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    info_.ops.push_back({std::move(name), true, [fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); }});
    return *this;
  }

 private:
  template <class M>
  TypeBuilder& add_field(std::string name, M T::*member, bool scene_set) {
    info_.fields.push_back({std::move(name), scene_set,
                            [member](Component& c, const json::Value& v, SceneResolver& r) {
                              detail::FieldTraits<M>::load(static_cast<T&>(c).*member, v, r);
                            },
                            [member](const Component& c) {
                              return detail::FieldTraits<M>::show(static_cast<const T&>(c).*member);
                            }});
    return *this;
  }
  TypeInfo& info_;
};

// Owns each TypeInfo behind a unique_ptr, so growth of the vector moves pointers and not objects,
// and the references that add() returns and component_type() caches stay valid. The maps find the
// same objects by name or by type key.
class TypeRegistry {
 public:
  // Registers T (once) from T::kTypeName and T::reflect.
  template <class T>
  const TypeInfo& add() {
    // A repeated add() hands back the first entry without running reflect again.
    if (auto it = by_key_.find(type_key<T>()); it != by_key_.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(T::kTypeName);
    info->key = type_key<T>();
    if constexpr (std::is_default_constructible_v<T>) info->make = [] { return std::make_unique<T>(); };
    // Naming an inherited member through T gives a pointer to a member of the class that declares
    // it, so the type is Component's own unless T or a class between them overrides it:
    // CarRotation yields true, MeshRenderer false.
    info->has_update = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info->has_late_update = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    TypeBuilder<T> b(*info);
    // Runs before insert(), so the entry goes in complete. Loaders ask for the types they refer to
    // only when they run, so two classes may hold references to each other.
    T::reflect(b);
    return insert(std::move(info));
  }
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(const void* key) const;
  std::vector<const TypeInfo*> all() const;

 private:
  const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> infos_;
  std::unordered_map<std::string, TypeInfo*> by_name_;
  std::unordered_map<const void*, TypeInfo*> by_key_;
};

// The process-wide registry; the engine's built-in components are always in it.
TypeRegistry& types();

template <class T>
const TypeInfo& component_type() {
  // The static makes one registry lookup per T for the whole process; later calls return the kept
  // reference.
  static const TypeInfo& info = types().add<T>();
  return info;
}

}  // namespace ps
