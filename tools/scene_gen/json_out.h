// A small ordered JSON tree for writing scene files: members keep the order they were added in.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace ps::gen {

class Json {
 public:
  using Members = std::vector<std::pair<std::string, Json>>;
  using Items = std::vector<Json>;

  Json() = default;  // null
  Json(bool b) : v_(b) {}
  Json(int n) : v_(static_cast<double>(n)) {}
  Json(float n) : v_(static_cast<double>(n)) {}
  Json(double n) : v_(n) {}
  Json(const char* s) : v_(std::string(s)) {}
  Json(std::string s) : v_(std::move(s)) {}
  Json(Vec3 p) : v_(Items{p.x, p.y, p.z}) {}
  Json(Items items) : v_(std::move(items)) {}

  static Json object(std::initializer_list<std::pair<std::string, Json>> m = {}) { return Json(Members(m)); }
  static Json array(Items items = {}) { return Json(std::move(items)); }

  // Adds a member to an object; returns it.
  Json& set(std::string key, Json value);
  // Appends to an array; returns the new item.
  Json& push(Json value);
  // An object member added earlier; it must exist.
  Json& at(std::string_view key);

  // Short objects and arrays stay on one line; numbers keep three decimals at most.
  std::string dump() const;
  bool is_scalar() const {
    return !std::holds_alternative<Items>(v_) && !std::holds_alternative<Members>(v_);
  }

 private:
  explicit Json(Members m) : v_(std::move(m)) {}
  void write(std::string& out, int indent) const;
  void write_flat(std::string& out) const;

  std::variant<std::monostate, bool, double, std::string, Items, Members> v_;
};

}  // namespace ps::gen
