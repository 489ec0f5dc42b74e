// Scene files: JSON objects with tags, activation, placement, components and fields, built in two passes.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json.h"

namespace ps {

class Engine;
class GameObject;
class Component;
struct TypeInfo;

// "<file>:<line>: <what is wrong>"
struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The largest scene file read: the race scene is under half a megabyte.
constexpr std::uintmax_t kMaxSceneBytes = 64u << 20;

json::Value parse_scene_file(const std::filesystem::path& file);
json::Value parse_scene_text(std::string_view text, const std::string& file_label);

class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, std::string file_label) : engine_(engine), file_(std::move(file_label)) {}
  // Creates every object and component first, then fills fields, so references may point anywhere.
  void build(const json::Value& doc);

 private:
  struct Pending {
    Component* component;
    const json::Value* desc;
  };
  void create(const json::Value& obj, GameObject* parent);
  void fill(const Pending& p);
  [[noreturn]] void fail(const json::Value& at, const std::string& what) const;
  friend class BuilderResolver;

  // What is being read, named in an error only when one occurs: object, then component type, then field.
  struct Context {
    const GameObject* object = nullptr;
    const TypeInfo* type = nullptr;
    std::string_view field{};
  };
  // The last object with a path and how many share it.
  struct PathEntry {
    GameObject* object = nullptr;
    int count = 0;
  };

  Engine& engine_;
  std::string file_;
  Context context_;
  std::vector<Pending> pending_;
  std::unordered_map<std::string, PathEntry> paths_;
  std::size_t colliders_ = 0;
};

}  // namespace ps
