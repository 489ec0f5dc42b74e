/*
 * Turns by speed times elapsed time, so frame rate doesn't change the pace.
 */
#include "frontend/car_rotation.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace ps {

void CarRotation::update() {
  game_object().transform().rotate_by({0, static_cast<float>(Speed) * engine().clock().delta_time(), 0});
}

}  // namespace ps
