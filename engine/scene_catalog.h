// The scenes a game can load, by index and by name, each parsed once and kept.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace ps {

struct SceneEntry {
  std::string name;
  std::filesystem::path file;
  std::shared_ptr<const json::Value> parsed;  // filled by the first load
};

class SceneCatalog {
 public:
  void add(std::string name, std::filesystem::path file) {
    entries_.push_back({std::move(name), std::move(file), {}});
  }
  std::optional<int> index_of(std::string_view name) const;
  const SceneEntry& at(int index) const;
  SceneEntry& at(int index);
  int size() const { return static_cast<int>(entries_.size()); }
  // Looks up "setting" references of scene files; unset means such references are errors.
  std::function<std::optional<std::string>(std::string_view)> settings;

 private:
  std::vector<SceneEntry> entries_;
};

}  // namespace ps
