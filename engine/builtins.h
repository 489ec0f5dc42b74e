// The engine's built-in components, and their registration in the type registry.
#pragma once

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/collider.h"
#include "engine/effects.h"
#include "engine/path.h"
#include "engine/video_player.h"
#include "engine/visuals.h"

namespace ps {

class TypeRegistry;
void register_builtin_types(TypeRegistry& r);

}  // namespace ps
