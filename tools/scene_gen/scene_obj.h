// Builders for scene-file objects and components, so the generators read like the scene they write.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "tools/scene_gen/json_out.h"

namespace ps::gen {

// {"type": T, field: value, ...}; fields in the order given.
Json comp(std::string type, std::initializer_list<std::pair<std::string, Json>> fields = {});
// A component placed disabled.
Json disabled(Json component);
// A control binding: {"target", "component", "op", "arg"?}.
Json call(const std::string& target, const std::string& component, const std::string& op);
Json call(const std::string& target, const std::string& component, const std::string& op, int arg);
// {"setting": key}: the value comes from settings.json when the scene loads.
Json setting(const std::string& key);
// A figure (runner or spectator) with a shirt colour and an outfit look.
Json figure(Vec3 shirt, int look);
// A list of object paths.
Json paths(std::initializer_list<std::string> p);

class Obj {
 public:
  explicit Obj(std::string name);
  Obj& tag(std::string_view t);
  Obj& active(bool a);
  Obj& pos(Vec3 p);
  Obj& rot(Vec3 euler);
  Obj& scale(Vec3 s);
  Obj& survive();
  Obj& add(Json component);
  Obj& child(Obj o);
  const std::string& name() const { return name_; }
  Json done() &&;

 private:
  std::string name_;
  Json head_ = Json::object();
  Json comps_ = Json::array();
  Json kids_ = Json::array();
  bool has_comps_ = false, has_kids_ = false;
};

// {"objects": [...]}
Json scene(Json::Items roots);

}  // namespace ps::gen
