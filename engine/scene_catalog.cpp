/*
 * Finds a scene by a linear search on its name, where the first of two equal names wins, or by
 * index through ps::at.
 */
#include "engine/scene_catalog.h"

#include "engine/fault.h"

namespace ps {

std::optional<int> SceneCatalog::index_of(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

const SceneEntry& SceneCatalog::at(int index) const {
  return ps::at(entries_, index);
}
SceneEntry& SceneCatalog::at(int index) {
  return ps::at(entries_, index);
}

}  // namespace ps
