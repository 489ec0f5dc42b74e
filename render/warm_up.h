// A frame drawn once behind a covered screen (the splash) with every 3D program, plain shape at both
// details, shadow, see-through and billboard path and quad program, so the first 3D screen and the first
// screens with pictures do not stall on shader compiles and mesh and texture uploads.
#pragma once

#include "render/quad_painter.h"
#include "render/scene_view.h"
#include "render/ui_layout.h"

namespace ps {

class SpriteAtlas;

SceneView warm_up_scene();
// Flat, rounded, pictured and bordered rectangles, one of each quad program.
QuadList warm_up_quads(Viewport v, SpriteAtlas& sprites);

}  // namespace ps
