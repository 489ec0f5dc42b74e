#include "race/level_sky.h"

#include "engine/game_object.h"

namespace ps {

void LevelSky::on_enable() {
  camera->background = colour;
}

}  // namespace ps
