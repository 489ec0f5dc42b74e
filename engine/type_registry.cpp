/*
 * Looks component types up by name or key and turns values into text. One list owns the types, and
 * two maps, filled together with it in insert, point into that list. The shared registry is built
 * on first use, with the built-in types registered before it is handed out.
 */
#include "engine/type_registry.h"

#include <charconv>
#include <cmath>

#include "engine/builtins.h"
#include "engine/game_object.h"

namespace ps {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

std::string show_object(const ObjRef& r) {
  GameObject* o = r.raw();
  return o ? o->path() : "null";
}

std::string unknown_name(std::string_view kind, std::string_view value,
                         std::span<const std::string_view> names) {
  std::string what = "unknown " + std::string(kind) + " '" + std::string(value) + "' (one of ";
  for (std::size_t i = 0; i < names.size(); ++i) what += (i ? ", " : "") + std::string(names[i]);
  return what + ")";
}

std::string show_number(double v) {
  // Seven significant digits hide the noise of widening: 0.1f as a double is 0.10000000149 and
  // prints as 0.1.
  char buf[32];
  // to_chars, unlike printf, ignores the process locale: a decimal comma would break scripts and JSON.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  return std::string(buf, r.ptr);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const void* key) const {
  auto it = by_key_.find(key);
  return it == by_key_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> v;
  for (auto& i : infos_) v.push_back(i.get());
  return v;
}

const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  // Thrown before either map changes, so a refused type leaves no trace.
  if (by_name_.count(info->name)) throw std::logic_error("two component types named " + info->name);
  TypeInfo* raw = info.get();
  by_name_[raw->name] = raw;
  by_key_[raw->key] = raw;
  infos_.push_back(std::move(info));
  return *raw;
}

TypeRegistry& types() {
  // Never deleted, so it outlasts every static object. The built-ins must use the registry passed
  // to them: calling types() there would re-enter this initialiser.
  static TypeRegistry* registry = [] {
    auto* r = new TypeRegistry;
    register_builtin_types(*r);
    return r;
  }();
  return *registry;
}

}  // namespace ps
