/*
 * Builds the JSON tree of a scene file from small parts. Free functions return components, control
 * bindings and setting references, while Obj gathers an object's header fields, components and
 * children separately until done() joins them. A child is turned into JSON at the moment it is
 * attached, so it must be complete by then and trees are built from the leaves up.
 */
#include "tools/scene_gen/scene_obj.h"

namespace ps::gen {

Json comp(std::string type, std::initializer_list<std::pair<std::string, Json>> fields) {
  Json c = Json::object({{"type", std::move(type)}});
  for (auto& [k, v] : fields) c.set(k, v);
  return c;
}

Json disabled(Json component) {
  component.set("enabled", false);
  return component;
}

Json call(const std::string& target, const std::string& component, const std::string& op) {
  return Json::object({{"target", target}, {"component", component}, {"op", op}});
}

Json call(const std::string& target, const std::string& component, const std::string& op, int arg) {
  // A call without an argument has no "arg" key at all, which keeps it distinct from an argument
  // of 0.
  Json c = call(target, component, op);
  c.set("arg", arg);
  return c;
}

Json figure(Vec3 shirt, int look) {
  return comp("MeshRenderer", {{"shape", "figure"}, {"colour", shirt}, {"look", look}});
}

Json setting(const std::string& key) {
  return Json::object({{"setting", key}});
}

Json paths(std::initializer_list<std::string> p) {
  Json a = Json::array();
  for (auto& s : p) a.push(s);
  return a;
}

Obj::Obj(std::string name) : name_(std::move(name)) {
  head_.set("name", name_);
}

Obj& Obj::tag(std::string_view t) {
  head_.set("tag", std::string(t));
  return *this;
}
Obj& Obj::active(bool a) {
  head_.set("active", a);
  return *this;
}
Obj& Obj::pos(Vec3 p) {
  head_.set("position", p);
  return *this;
}
Obj& Obj::rot(Vec3 euler) {
  head_.set("rotation", euler);
  return *this;
}
Obj& Obj::scale(Vec3 s) {
  head_.set("scale", s);
  return *this;
}
Obj& Obj::survive() {
  head_.set("survive", true);
  return *this;
}
Obj& Obj::add(Json component) {
  comps_.push(std::move(component));
  has_comps_ = true;
  return *this;
}
Obj& Obj::child(Obj o) {
  kids_.push(std::move(o).done());
  has_kids_ = true;
  return *this;
}

// Needs an rvalue, as in std::move(obj).done(), because it moves the contents out. Empty lists are
// left out, not written as [].
Json Obj::done() && {
  if (has_comps_) head_.set("components", std::move(comps_));
  if (has_kids_) head_.set("children", std::move(kids_));
  return std::move(head_);
}

Json scene(Json::Items roots) {
  return Json::object({{"objects", Json::array(std::move(roots))}});
}

}  // namespace ps::gen
