/*
 * Applies the level's colours each time the component is enabled, overwriting those of the listed
 * objects' meshes.
 */
#include "race/level_sky.h"

#include "engine/game_object.h"

namespace ps {

namespace {

void paint(GameObject& o, Vec3 colour) {
  if (auto* mesh = o.get_component<MeshRenderer>()) mesh->colour = colour;
  // Descends past objects without a mesh too.
  for (GameObject* child : o.children()) paint(*child, colour);
}

}  // namespace

void LevelSky::on_enable() {
  camera->background = colour;
  for (std::size_t i = 0; i < tinted.size() && i < tints.size(); ++i) paint(tinted[i].get(), tints[i]);
}

}  // namespace ps
