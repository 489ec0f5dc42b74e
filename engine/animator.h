// Animator: integer parameters that drive a state machine (the renderer reads them to pose models).
#pragma once

#include <map>
#include <string>

#include "engine/type_registry.h"

namespace ps {

namespace detail {
template <>
struct FieldTraits<std::map<std::string, int>> {
  static void load(std::map<std::string, int>& m, const json::Value& v, SceneResolver& r) {
    if (!v.is_object()) r.fail(v, "expected an object of integer parameters");
    m.clear();
    for (auto& [k, item] : v.members()) FieldTraits<int>::load(m[k], item, r);
  }
  static std::string show(const std::map<std::string, int>& m) {
    std::string s = "{";
    for (auto& [k, v] : m) s += (s.size() > 1 ? ", " : "") + k + ": " + std::to_string(v);
    return s + "}";
  }
};
}  // namespace detail

class Animator : public Component {
 public:
  static constexpr std::string_view kTypeName = "Animator";
  static void reflect(TypeBuilder<Animator>& b) {
    b.field("controller", &Animator::controller).field("params", &Animator::params);
  }

  std::string controller;  // which pose set the renderer uses: runner, spectator, prop
  std::map<std::string, int> params;

  void set_integer(const std::string& name, int value);
  int get_integer(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? 0 : it->second;
  }
  // Game time of the last change, so poses can blend from it.
  double changed_at() const { return changed_at_; }

 private:
  double changed_at_ = 0;
};

}  // namespace ps
