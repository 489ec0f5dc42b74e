// Where a collider on a moving prop will be a little later, from the props' cycles, without running frames.
#pragma once

#include "engine/shapes.h"

namespace ps {

class Collider;

// The collider's world volume `seconds_ahead` of game time from now: every moving prop on its object
// and its ancestors is put at its pose of that moment. The scene is left exactly as it was.
WorldShape forecast_shape(const Collider& collider, float seconds_ahead);

}  // namespace ps
